#pragma once
// Shows a price or an amount on a button: its price objects only for a positive price, its labels
// reading the prefix then the price ("+" and 250 give "+250").
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"

#include <string>
#include <vector>

namespace Talvik {

class PricedButton : public engine::Component {
public:
    std::vector<engine::GameObject*> priceObjects;
    std::vector<engine::UiText*> priceLabels;

    void InitWithPrice(int price, const std::string& prefix) {
        for (engine::GameObject* o : priceObjects)
            if (o != nullptr) o->SetActive(price > 0);
        for (engine::UiText* label : priceLabels)
            if (label != nullptr) label->text = prefix + std::to_string(price);
    }
};

} // namespace Talvik
