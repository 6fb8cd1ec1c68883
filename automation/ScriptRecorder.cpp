#include "automation/ScriptRecorder.h"

#include "shell/NumberText.h"
#include "automation/ScriptCommand.h"
#include "mw/Log.h"

#include <fstream>

ScriptRecorder::ScriptRecorder(const std::string& firstScene, long seed) {
    lines_.push_back("# recorded by marblewick");
    lines_.push_back("scene " + firstScene);
    lines_.push_back("seed " + std::to_string(seed));
}

std::string ScriptRecorder::exactNumber(float value) { return NumberText::shortest(value); }

void ScriptRecorder::catchUp(unsigned long frame) {
    if (frame > lastFrame_) {
        lines_.push_back("frames " + std::to_string(frame - lastFrame_));
        lastFrame_ = frame;
    }
}

void ScriptRecorder::event(const std::string& line, unsigned long frame) {
    held_.reset();  // the held key's press can no longer be written in place
    catchUp(frame);
    lines_.push_back(line);
}

void ScriptRecorder::touch(TouchPhase phase, float x, float y, unsigned long frame) {
    const char* name = phase == TouchPhase::Down ? "down" : phase == TouchPhase::Move ? "move" : "up";
    event(std::string(name) + ' ' + exactNumber(x) + ' ' + exactNumber(y), frame);
}

void ScriptRecorder::keyPressed(mw::KeyCode key, unsigned long frame) {
    if (ScriptCommand::keyNameFor(key) == nullptr) {
        return;
    }
    held_.reset();
    catchUp(frame);
    held_ = HeldKey{key, frame, lines_.size()};
}

void ScriptRecorder::keyReleased(mw::KeyCode key, unsigned long frame) {
    const char* name = ScriptCommand::keyNameFor(key);
    if (name == nullptr) {
        return;
    }
    if (!held_ || held_->key != key || held_->line != lines_.size()) {
        event(std::string("key ") + name, frame);
        return;
    }
    const unsigned long frames = frame - held_->frame;
    lines_.push_back(frames == 0 ? std::string("key ") + name : "hold " + std::string(name) + ' ' +
                                                                   std::to_string(frames));
    lastFrame_ = frame;
    held_.reset();
}

void ScriptRecorder::typed(const std::string& text, unsigned long frame) { event("text " + text, frame); }

void ScriptRecorder::background(unsigned long frame) { event("background", frame); }

void ScriptRecorder::foreground(unsigned long frame) { event("foreground", frame); }

void ScriptRecorder::focusLost(unsigned long frame) { event("focus-lost", frame); }

std::string ScriptRecorder::text() const {
    std::string script;
    for (const std::string& line : lines_) {
        script += line;
        script += '\n';
    }
    return script;
}

bool ScriptRecorder::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text();
    file.close();
    if (!file) {
        mw::log("the recording could not be written to %s", path.c_str());
        return false;
    }
    return true;
}
