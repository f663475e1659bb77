/*
 * Declares the mail box, its tabs and its rows. EmailPanel owns the tab definitions and the rows;
 * tabs are built once, while rows move between the visible list and the pool. A row shares its
 * mail with the rest of the game through a shared_ptr and holds the countdown to that mail's
 * expiry.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/EmailInfo.h"
#include "framework/containers/MonoPool.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/BasePop.h"

struct EmailTabStruct {
    std::vector<EmailType> hitEmailTypeList;
    // The key of its name.
    std::string lang;
};

class UIEmailTabItem : public Component {
public:
    // Keeps its own copy of the tab's data, so later growth of the panel's vector doesn't touch
    // it.
    void CreateTabItem(int tabIndex, const EmailTabStruct& tabInfo);
    int TabIndex() const { return _tabIndex; }
    const EmailTabStruct& TabInfo() const { return _tabInfo; }

private:
    Ref<Text> FIELD(_emailTabNameLabel);
    int _tabIndex = 0;
    EmailTabStruct _tabInfo;
};

// One row of the mail list.
class UIEmailItem : public Component {
public:
    void RefreshItem(std::shared_ptr<EmailInfo> info);
    static std::string ClearEmailLabel(std::string_view text);
    // A row that goes back to the pool or is hidden must not go on counting down for its old mail.
    void onDisable() override { tw.kill(); }

private:
    void OnEmailDetailsClick();

    Ref<Node> FIELD(_redPoint);
    Ref<Text> FIELD(_emailTitleLabel);
    Ref<Text> FIELD(_emailContentLabel);
    Ref<Button> FIELD(_detailsBtn);
    Ref<Text> FIELD(_timeOutLabel);
    std::shared_ptr<EmailInfo> _info;
    Tween tw;
};

// The mail box: the game's own letters on one tab and all others on the second, unread ones first.
class EmailPanel : public BasePop {
public:
    void onDestroy() override;

private:
    using Mails = std::vector<std::shared_ptr<EmailInfo>>;

    void setup() override;
    void InitTabItemList();
    void JumpUnreadTabIndex();
    void OnTabClick(int index);
    void RefreshTabSelectStatus();
    void RefreshEmailItemList();
    const EmailTabStruct& GetEmailTabStruct(int index) const;
    Mails GetTabIndexEmailInfoList(int index) const;
    int GetTabIndexUnreadEmailCount(int index) const;

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_tabItem);
    Ref<Node> FIELD(_tabItemParent);
    Ref<Node> FIELD(_selectTabGo);
    Ref<Text> FIELD(_selectTabLabel);
    Ref<Node> FIELD(_emailItem);
    Ref<Node> FIELD(_emailItemParent);
    Ref<Node> FIELD(_nothingAnyEmail);

    int _curOpenTabIndex = 0;
    // Holds only the first tab at the start; InitTabItemList appends the one with all remaining
    // types.
    std::vector<EmailTabStruct> EmailTabHitList{{{EmailType::Importance, EmailType::Compensation}, "lang2913"}};
    std::vector<Ref<UIEmailTabItem>> _emailTabList;
    // The rows handed out by the last redraw, in mail order, hidden ones included.
    std::vector<Ref<UIEmailItem>> _itemList;
    // Rows waiting for reuse; a new one is cloned only when this gives none.
    MonoPool<UIEmailItem> _emailPools;
};
