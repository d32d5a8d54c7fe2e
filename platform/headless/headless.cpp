// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless.h"

#include <algorithm>

#include "shell/shell.h"

namespace kv {
namespace {
std::string Json(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') { o += '\\'; o += static_cast<char>(c); }
        else if (c == '\r') o += "\\r";
        else if (c == '\n') o += "\\n";
        else if (c < 0x20) { char b[8]; std::snprintf(b, sizeof b, "\\u%04x", c); o += b; }
        else o += static_cast<char>(c);
    }
    return o + "\"";
}
std::string BaseName(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}
} // namespace

HeadlessPlatform::HeadlessPlatform(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

void HeadlessPlatform::SetInput(std::vector<InputEvent> events) {
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    input_ = std::move(events);
    keyCursor_ = 0;
    menuCursor_ = 0;
    for (const auto& e : input_)
        if (e.type == InputEvent::Answer) answers_.push_back(e.answer);
}

void HeadlessPlatform::QueueMenu(int frame, Mnu m) {
    InputEvent e;
    e.type = InputEvent::Menu;
    e.frame = frame;
    e.menu = m;
    auto it = std::upper_bound(input_.begin(), input_.end(), frame, [](int f, const InputEvent& x) { return f < x.frame; });
    size_t idx = static_cast<size_t>(it - input_.begin());
    input_.insert(it, e);
    if (idx < keyCursor_) ++keyCursor_;
    if (idx < menuCursor_) ++menuCursor_;
}

size_t HeadlessPlatform::FirstOfFrame() {
    // Frames only go forward: events of past frames are never looked at
    // again, so a long input file costs the same per frame as a short one.
    while (keyCursor_ < input_.size() && input_[keyCursor_].frame < frame_) ++keyCursor_;
    return keyCursor_;
}

void HeadlessPlatform::BeginFrame() {
    presented_ = false;
    // Keys change "from that frame on": apply everything of this frame.
    for (size_t i = FirstOfFrame(); i < input_.size() && input_[i].frame == frame_; ++i) {
        const InputEvent& e = input_[i];
        if (e.type == InputEvent::Press || e.type == InputEvent::Release)
            keys_[static_cast<int>(e.key)] = e.type == InputEvent::Press;
    }
}

void HeadlessPlatform::EndFrame() { ++frame_; }

void HeadlessPlatform::SeekFrame(int frame) {
    frame_ = frame;
    now_ = static_cast<uint32_t>(frame) * 51u;
    for (bool& k : keys_) k = false;
    answers_.clear();
    keyCursor_ = menuCursor_ = input_.size();
    for (size_t i = 0; i < input_.size(); ++i) {
        const InputEvent& e = input_[i];
        if (e.frame >= frame) {
            if (keyCursor_ == input_.size()) keyCursor_ = menuCursor_ = i;
            if (e.type == InputEvent::Answer) answers_.push_back(e.answer);
        } else if (e.type == InputEvent::Press || e.type == InputEvent::Release) {
            keys_[static_cast<int>(e.key)] = e.type == InputEvent::Press;
        }
    }
}

void HeadlessPlatform::Present() {
    // A paused game shows the frame again; each showing counts as a frame,
    // so an input script can unpause it.
    // departs: runner-pause-frames
    if (presented_) {
        ++frame_;
        BeginFrame();
    }
    presented_ = true;
    if (onPresent) onPresent(frame_);
}

void HeadlessPlatform::DoEvents() {
    // Menu commands of this frame are delivered once, however often the
    // events are pumped; a command may queue more of them.
    if (menuCursor_ < FirstOfFrame()) menuCursor_ = keyCursor_;
    while (menuCursor_ < input_.size() && input_[menuCursor_].frame <= frame_) {
        const InputEvent e = input_[menuCursor_++];
        if (e.frame == frame_ && e.type == InputEvent::Menu && !quitting_) MenuCommand(e.menu);
    }
    if (limit_ > 0 && frame_ + 1 >= limit_ && !quitting_) ShutDown();
}

JoyState HeadlessPlatform::ReadJoystick() { return joy_.connected ? joy_ : JoyState{}; }

void HeadlessPlatform::SetJoystick(bool present, JoyState pos, JoyRange range) {
    joy_ = pos;
    joy_.connected = present;
    joyRange_ = range;
}

Answer HeadlessPlatform::Ask(BoxKind kind, const std::string& text, const std::string& title) {
    if (quitting_) return DismissAnswer(kind);   // as on the desktop: no box once the program ends
    Answer answer = DefaultAnswer(kind);   // nobody answers: the default button
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (recordCalls) boxes.push_back({frame_, text, kind, title, answer});
    if (onEvent) onEvent("{\"ev\":\"box\",\"text\":" + Json(text) + "}");
    return answer;
}

void HeadlessPlatform::PlaySound(int id, const uint8_t*, size_t size) {
    if (recordCalls) sounds.push_back({frame_, id, size});
    if (onEvent) onEvent("{\"ev\":\"effect\",\"n\":" + std::to_string(id) + "}");
}

MusicResult HeadlessPlatform::StartMusic(const std::string& path, uint32_t fromMs) {
    Record(fromMs == 0 ? "play " + path : "play " + path + " from " + std::to_string(fromMs));
    // Whatever it answers, a busy port aside, the tune counts as playing (as
    // the game counts it), so the next stop names it.
    if (musicResult != MusicResult::PortBusy) {
        playing_ = path;
        if (onEvent) onEvent("{\"ev\":\"music\",\"path\":" + Json(BaseName(path)) + "}");
    }
    return musicResult;
}

void HeadlessPlatform::StopMusic() {
    Record("stop " + playing_);
    if (!playing_.empty() && onEvent) onEvent("{\"ev\":\"music-stop\"}");
    playing_.clear();
}

} // namespace kv
