#pragma once
// Marks on a button ("something to do here"), shown or hidden together.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Talvik {

class ButtonNotificationMark : public engine::Component {
public:
    std::vector<engine::GameObject*> notificationMarks;

    void ShowNotification(bool value) {
        for (engine::GameObject* mark : notificationMarks)
            if (mark != nullptr) mark->SetActive(value);
    }
};

} // namespace Talvik
