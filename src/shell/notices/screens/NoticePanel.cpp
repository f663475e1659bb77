/*
 * Writes a notice's title and content into the dialog unchanged; its one button closes it.
 */
#include "shell/notices/screens/NoticePanel.h"

#include "services/notices/NoticeInfo.h"

COMPONENT(NoticePanel);

void NoticePanel::ShowNotice(const NoticeInfo& info) {
    _title->setText(info.title);
    _msgText->setText(info.content);
}

void NoticePanel::setup() {
    _nextBtn->onClick.add({this, &NoticePanel::close});
}
