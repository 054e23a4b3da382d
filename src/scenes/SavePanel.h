#pragma once

namespace engine {
class Node;
}

namespace game {

// The save file chooser opened from the map's settings: the folder to use (the player's documents,
// downloads or home folder, one tap steps to the next), EXPORT to write the save there as a new file,
// and the newest save files found there; tapping one checks it and, when it is a save the game can
// use, asks before it replaces the current save (which is kept as a backup first). A reason shows
// when anything fails, and then nothing has changed.
//   savePanel/content/title, folderBtn (label), folderPath, exportBtn, file0..file3 (label), message,
//     yesBtn, noBtn, closeBtn
engine::Node* BuildSavePanel(engine::Node* canvas);
// Opens a panel built by BuildSavePanel on the first folder.
void OpenSavePanel(engine::Node* panel);

}  // namespace game
