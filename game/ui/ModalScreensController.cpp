/*
 * Screen changes run in two steps: ShowScreen starts the current screen's hide and records the
 * wanted type, and OnFrame makes the swap once the hide delay is over. ScreenType::Count stands
 * for "none", both for the pending request and for the current type. OnFrame pushes what it shows
 * to the history, so the last entry is normally the screen on view, and back navigation builds on
 * that.
 */
#include "game/ui/ModalScreensController.h"

#include "engine/store/KeyValueStore.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/SingleScreen.h"

namespace Talvik {

void ModalScreensController::OnStart() {
    if (wipePlayer && store != nullptr) {
        store->DeleteAll();
        store->Save();
    }
    if (playerData != nullptr) playerData->LoadData();
    if (messagesManager != nullptr) messagesManager->SetLobbyController(this);
    _screensHistory.clear();
    for (SingleScreen* screen : screens)
        if (screen != nullptr) screen->Init();
    // Only records the request; the default screen appears in a later OnFrame, after the Init
    // calls above.
    ShowScreen(defaultScreen);
    AnalyticsManager::OnMainMenuShow();
}

void ModalScreensController::OnDestroy() {
    // Requests after this scene went must not reach a dead controller.
    if (messagesManager != nullptr && messagesManager->screensController() == this)
        messagesManager->SetLobbyController(nullptr);
}

void ModalScreensController::ShowScreen(ScreenType type) {
    if (_currentScreen != nullptr) _currentScreen->StartHide();
    // One slot, not a queue: a newer request made before the swap replaces the older one.
    _screenToShow = type;
}

ScreenType ModalScreensController::PopHistory() {
    if (_screensHistory.empty()) return defaultScreen;
    const ScreenType last = _screensHistory.back();
    _screensHistory.pop_back();
    return last;
}

void ModalScreensController::OnButtonBackClick() {
    // With a history of Lobby, second, third, this drops third and the next pop takes second,
    // which OnFrame pushes again when shown. With one entry or none, the next pop gives
    // defaultScreen.
    PopHistory(); // the current screen
    ShowScreen(PopHistory());
}

ScreenType ModalScreensController::CurrentScreenType() const {
    return _currentScreen != nullptr ? _currentScreen->GetScreenType() : ScreenType::Count;
}

bool ModalScreensController::CurrentScreenTakesBack() const {
    // A pending request refuses back as well, since another press would pop two more entries.
    return _currentScreen != nullptr && _currentScreen->backNavigation && !_currentScreen->HideDelayIsActive() &&
           _screenToShow == ScreenType::Count;
}

void ModalScreensController::OnFrame() {
    if (_screenToShow == ScreenType::Count) return;
    if (_currentScreen != nullptr && _currentScreen->HideDelayIsActive()) return;
    _currentScreen = nullptr;
    SingleScreen* next = nullptr;
    for (SingleScreen* screen : screens)
        if (screen != nullptr && screen->GetScreenType() == _screenToShow) {
            next = screen;
            break;
        }
    // A type no screen answers stays pending and is looked up again next tick.
    if (next == nullptr) return;
    // Show may request another screen and so change _screenToShow; the copy keeps the history
    // entry right.
    const ScreenType shown = _screenToShow;
    next->Show();
    _currentScreen = next;
    _screensHistory.push_back(shown);
    // A request made by the screen's own Show stays pending for the next tick.
    if (_screenToShow == shown) _screenToShow = ScreenType::Count;
}

} // namespace Talvik
