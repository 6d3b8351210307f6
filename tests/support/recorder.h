/*
 * Turns a script's lifecycle hooks into text entries so a test can compare their order, across
 * several scripts, against one sequence. Init ties the script to a log; each hook then goes
 * through Add, with the per-frame ones filtered by recordFrames.
 */
#pragma once
// A script that writes each lifecycle call it receives as "<label>.<Hook>" into a CallLog.

#include <string>

#include "platform/scene/script.h"
#include "tests/support/headless_test.h"

namespace axe_test {

class Recorder : public platform::Script {
public:
    // Not owned: the log must outlive the hooks that write to it. While null, hooks record
    // nothing.
    CallLog* calls = nullptr;
    std::string label;
    bool recordFrames = false;  // Update/LateUpdate/FixedUpdate too

    void Init(CallLog& log, std::string name, bool frames = false) {
        calls = &log;
        label = std::move(name);
        recordFrames = frames;
    }

protected:
    void Add(const char* hook) {
        // With label "a", Awake is stored as "a.Awake".
        if (calls) calls->Add(label + "." + hook);
    }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Update() override {
        if (recordFrames) Add("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Add("LateUpdate");
    }
    void FixedUpdate() override {
        if (recordFrames) Add("FixedUpdate");
    }
    void OnApplicationFocus(bool focus) override { Add(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Add("Quit"); }
};

}  // namespace axe_test
