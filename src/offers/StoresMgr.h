#pragma once

struct cfbt_stores;

// Grants the paid entries of the store table, wherever they are offered. Screens only react to the event
// `IapBuyCallBack`, which tells how each take has ended.
class StoresMgr {
public:
    // True once the grant has started. One with gems waits for the server, so the event may come later, and may
    // report a failure, after which nothing has changed. While it waits, further takes are refused without an event.
    static bool TakeEntry(const cfbt_stores& row);

    static bool AdFree();
    static void setAdFree(bool adFree);

    // Adds a payment to the player's record, and reports it.
    static void LogPay(float usd);
};
