#pragma once
#include "engine/Component.h"

namespace game {

// Makes a dialog play the pop-up sound whenever it is shown or hidden.
class CheckDialougeOnScript : public engine::Component {
public:
    bool isSound = false;  // scene value

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayPopUp() const;
};

}  // namespace game
