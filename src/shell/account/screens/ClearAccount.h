#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class HttpRequest;

// The block of the settings that shows the user id, copies it, and deletes the account.
class ClearAccount : public Component {
public:
    void start() override;
    void onDestroy() override;

private:
    void refresh();
    void copyUserId();
    void askToDelete();
    void requestDeletion();
    void abortRequest();

    Ref<Button> FIELD(_btnClearAccount);
    Ref<Button> FIELD(_uidBtn);
    Ref<Text> FIELD(_uidTxt);

    std::shared_ptr<HttpRequest> req;
};
