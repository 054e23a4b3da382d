#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"

namespace enginetest {

using Lines = std::vector<std::string>;

// Every lifecycle call of the test components, as "tag:Event", in the order they came.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
inline void Note(const std::string& line) { Journal().push_back(line); }

// The journal lines of one event (":OnDestroy") from every tag, to read one part of it.
inline std::vector<std::string> JournalOf(const std::string& event) {
    std::vector<std::string> out;
    for (auto& l : Journal())
        if (l.size() > event.size() && l.compare(l.size() - event.size(), event.size(), event) == 0)
            out.push_back(l);
    return out;
}

// Records its lifecycle; per-frame calls only when asked, so journals stay readable.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag, bool perFrame = false) : tag(std::move(tag)), perFrame(perFrame) {}
    void Awake() override { Note(tag + ":Awake"); }
    void OnEnable() override { Note(tag + ":OnEnable"); }
    void Start() override { Note(tag + ":Start"); }
    void FixedUpdate() override {
        if (perFrame) Note(tag + ":FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (perFrame) Note(tag + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (perFrame) Note(tag + ":LateUpdate");
    }
    void OnDisable() override { Note(tag + ":OnDisable"); }
    void OnDestroy() override { Note(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(tag + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { Note(tag + ":Quit"); }

    std::string tag;
    bool perFrame;
    int updates = 0;
    std::function<void()> onUpdate;
};

// A reset engine without a backend and an empty journal.
class EngineTest : public testutil::HeadlessTest {
protected:
    EngineTest() : HeadlessTest({.storage = false, .backend = false, .runState = false}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        Journal().clear();
    }

    // Registers and loads a scene built by `build`; returns its root.
    engine::Node* LoadScene(const std::string& name, std::function<void(engine::Node&)> build) {
        return testutil::LoadScene(name, [build](engine::Scene& s) { build(*s.root()); });
    }
    static void Step(float dt = 0.02f) { engine::Engine::Get().Step(dt); }
};

}  // namespace enginetest
