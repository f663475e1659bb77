#pragma once

struct cfbt_stores;

// Grants the paid entries of the store table, wherever they are offered. Screens only react to the event
// `IapBuyCallBack`, which tells how each take has ended.
class StoresMgr {
public:
    // True when the entry is taken: its rewards are booked, and paid at once or, where gems wait for the server, once
    // it answers, and the event tells so at once. A row that grants nothing is refused with a failed event and
    // changes nothing. While the rewards of a take wait for the server, further takes are refused without an event.
    static bool TakeEntry(const cfbt_stores& row);

    static bool AdFree();
    static void setAdFree(bool adFree);

    // Adds a payment to the player's record, and reports it.
    static void LogPay(float usd);
};
