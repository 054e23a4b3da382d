/*
 * Builds the save file panel and runs it through one component that holds the folder list, the
 * current folder, the file names on show and the file waiting for a yes. BuildSavePanel wires each
 * button to a method of that component, and OpenSavePanel fills it before the panel appears.
 * Folder changes and exports end in Show, which rereads the folder; a tapped file goes through
 * Pick to a question, and then Yes or No.
 */
#include "scenes/SavePanel.h"

#include <string>
#include <vector>

#include "data/SaveTransfer.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/MapSelectionScript.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Node;

constexpr int kFiles = 4;

// Its widget pointers are set by BuildSavePanel and must all be there before Open runs, since the
// methods use them unchecked.
class SaveFileChooser : public engine::Component {
public:
    engine::Text* folderName = nullptr;
    engine::Text* folderPath = nullptr;
    engine::Text* message = nullptr;
    engine::Button* files[kFiles] = {};
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;

    void Open() {
        folders_ = SaveTransfer::Folders();
        folder_ = 0;
        Say("");
        Show();
    }
    // Wraps round: with three folders, index 2 steps to 0. Clearing the message first lets Show
    // put up its note when the new folder has no saves.
    void NextFolder() {
        if (!folders_.empty()) folder_ = (folder_ + 1) % folders_.size();
        Say("");
        Show();
    }
    // Show runs after Say so that a newly written file can appear in the list; it keeps the
    // result's message because it fills in only an empty one.
    void Export() {
        if (folders_.empty()) return Say("THE SAVE CANNOT BE WRITTEN THERE");
        const SaveTransfer::Result r = SaveTransfer::Export(Folder());
        Say(r.message, r.file);
        Show();
    }
    // Only checks the file: the loaded data is dropped, and Yes imports by name from the same
    // folder. Changing folder or exporting before the answer goes through Show, which withdraws
    // the question, so the file name and the folder stay a pair.
    void Pick(int i) {
        if (i >= static_cast<int>(listed_.size())) return;
        GameData checked;
        const SaveTransfer::Result r =
            SaveTransfer::Check(Folder(), listed_[static_cast<std::size_t>(i)], checked);
        if (!r.ok) return Say(r.message, r.file);
        chosen_ = r.file;
        Say("REPLACE YOUR SAVE WITH " + chosen_ + "? YOURS IS KEPT AS A BACKUP.", chosen_);
        Confirming(true);
    }
    void Yes() {
        // Withdrawn before the import, so that after a failure the file buttons work again beside
        // the reason.
        Confirming(false);
        const SaveTransfer::Result r = SaveTransfer::Import(Folder(), chosen_);
        if (!r.ok) return Say(r.message, r.file);
        // Everything on the map reads the save anew.
        engine::SceneManager::LoadScene(MapSelectionScript::kSceneName);
    }
    void No() {
        Confirming(false);
        Say("");
    }

private:
    const std::string& Folder() const { return folders_[folder_].path; }

    // `name` (a file's) inside `text` stays as written; the rest is translated.
    void Say(const std::string& text, const std::string& name = {}) {
        message->text = text;
        message->names.clear();
        // An empty name is found in every text, so it is ruled out first.
        if (!name.empty() && text.find(name) != std::string::npos) message->names = {name};
    }
    // While the question stands, the file buttons stay visible but cannot be tapped, so the chosen
    // file cannot change under it.
    void Confirming(bool on) {
        yes->node()->SetActive(on);
        no->node()->SetActive(on);
        for (engine::Button* f : files) f->interactable = !on;
    }
    void Show() {
        Confirming(false);
        listed_.clear();
        if (!folders_.empty()) {
            folderName->text = folders_[folder_].name;
            folderPath->text = Folder();
            listed_ = SaveTransfer::SavesIn(Folder(), kFiles);
        } else {
            folderName->text = "HOME";
            folderPath->text = "";
        }
        // Only an empty message gives way to this note, so an export's result is not overwritten.
        if (listed_.empty() && message->text.empty()) Say("NO SAVE FILES IN THIS FOLDER YET");
        for (int i = 0; i < kFiles; ++i) {
            const bool shown = i < static_cast<int>(listed_.size());
            files[i]->node()->SetActive(shown);
            if (shown)
                files[i]->node()->GetComponentInChildren<engine::Text>(true)->text =
                    listed_[static_cast<std::size_t>(i)];
        }
    }

    std::vector<SaveTransfer::Folder> folders_;
    std::size_t folder_ = 0;
    std::vector<std::string> listed_;
    std::string chosen_;
};

}  // namespace

engine::Node* BuildSavePanel(engine::Node* canvas) {
    Node* panel = kit::Panel(canvas, "savePanel", {1100, 880});
    // The content box is the first child that kit::Panel makes.
    Node* box = panel->GetChild(0);
    auto* chooser = panel->AddComponent<SaveFileChooser>();
    kit::Label(box, "title", "SAVE FILE", {0, 370}, 56)->bold = true;
    engine::Button* folder = kit::TextButton(box, "folderBtn", "", {-250, 260}, {460, 84}, 32);
    chooser->folderName = folder->node()->GetComponentInChildren<engine::Text>(true);
    folder->onClick.AddListener([chooser] { chooser->NextFolder(); });
    kit::TextButton(box, "exportBtn", "EXPORT", {250, 260}, {460, 84}, 32)->onClick.AddListener([chooser] {
        chooser->Export();
    });
    chooser->folderPath = kit::TextBox(box, "folderPath", {0, 180}, {1000, 44}, "", 26);
    // A path is shown as it is, not translated; the file names below are treated the same way.
    chooser->folderPath->translate = false;
    for (int i = 0; i < kFiles; ++i) {
        engine::Button* f =
            kit::TextButton(box, "file" + std::to_string(i), "", {0, 90 - 92.0f * i}, {900, 76}, 28);
        f->node()->GetComponentInChildren<engine::Text>(true)->translate = false;
        f->onClick.AddListener([chooser, i] { chooser->Pick(i); });
        chooser->files[i] = f;
    }
    chooser->message = kit::TextBox(box, "message", {0, -290}, {1000, 80}, "", 30);
    chooser->yes = kit::TextButton(box, "yesBtn", "YES", {-170, -380}, {280, 80}, 34);
    chooser->yes->onClick.AddListener([chooser] { chooser->Yes(); });
    chooser->no = kit::TextButton(box, "noBtn", "NO", {170, -380}, {280, 80}, 34);
    chooser->no->onClick.AddListener([chooser] { chooser->No(); });
    kit::CloseButton(box, panel, {500, 390}, 80,
                     [panel] { engine::PanelAnimationHandler::PanelOnOffRealtime(panel, false); });
    return panel;
}

void OpenSavePanel(engine::Node* panel) {
    if (auto* chooser = panel->GetComponent<SaveFileChooser>()) chooser->Open();
    engine::PanelAnimationHandler::PanelOnOffRealtime(panel, true);
}

}  // namespace game
