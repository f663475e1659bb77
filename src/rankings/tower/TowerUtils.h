#pragma once

// Questions about the tower's tables.
class TowerUtils {
public:
    static int MaxRoomId();
};
