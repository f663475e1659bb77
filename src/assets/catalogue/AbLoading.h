#pragma once

#include "platform/scene/Node.h"

class Button;

// Swaps a list item's contents for a loading mark while its template is on the way.
class AbLoading : public Component {
public:
    void setLoading(bool isLoading);

private:
    OptionalRef<Node> FIELD(loadingObj);
    std::vector<Ref<Node>> FIELD(objs);
    std::vector<Ref<Button>> FIELD(Btns);
};
