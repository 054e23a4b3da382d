#pragma once

namespace engine {
class Node;
}

namespace game {

// The settings panel, one for the world map and the level's pause panel alike: sound and music
// switches with their volume sliders, the language, the comfort switches, the privacy-policy link and a
// close button. Built switched off under `canvas` as the blocking panel "settingsPanel"; it opens and closes
// in real time, so it works over a paused level too.
//   settingsPanel/content/title, soundBtn, musicBtn, soundSlider, musicSlider (each fill, handle),
//     languageTitle, languageBtn (label), cuesBtn, motionBtn, relaxedBtn, speedBtn, textSizeBtn,
//     saveFileBtn, privacyBtn, closeBtn
// With `saveFile` (the map's, not a level's: the save is not replaced under a level in play) it also
// has saveFileBtn, which opens the save file chooser (scenes/SavePanel) built beside it.
engine::Node* BuildSettingsPanel(engine::Node* canvas, bool saveFile = false);
// Opens a panel built by BuildSettingsPanel.
void OpenSettingsPanel(engine::Node* panel);

}  // namespace game
