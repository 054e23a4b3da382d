#include "level/TutorialScript.h"

namespace game {

TutorialScript* TutorialScript::instance = nullptr;

TutorialScript* TutorialScript::Instance() { return instance; }
void TutorialScript::StartTutorial() { started = true; }
void TutorialScript::CheckTutorial(const std::string& name) { reported.push_back(name); }
void TutorialScript::Awake() {}
void TutorialScript::OnDestroy() {}

}  // namespace game
