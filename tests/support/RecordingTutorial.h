#pragma once
// A tutorial that stays in a test scene whatever the save says, so a test can switch
// GameManager::isInTutorial itself and read what the tutorial was told.
#include "level/TutorialScript.h"

namespace testutil {

class RecordingTutorial : public game::TutorialScript {
public:
    void Start() override {}
};

}  // namespace testutil
