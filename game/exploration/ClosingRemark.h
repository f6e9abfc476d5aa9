#pragma once
// The last text of a room that ends the game as built so far: once every listed item has been
// collected, the trigger raises its localization key, once per save file (the key is also the
// save key, as for a room intro). A profile coming back after that hears nothing more.
#include "game/exploration/RoomIntro.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ClosingRemark : public FeedbackTrigger {
public:
    // The items the player must have taken (held or already used up) before the remark.
    std::vector<std::string> items;

    bool Due() const;

protected:
    void Update() override;
};

} // namespace Trovask::Vorn
