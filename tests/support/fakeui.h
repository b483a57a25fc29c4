// A scripted stand-in for the user: records every text shown and answers
// questions and file dialogs from queues, so no test ever blocks.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/userinterface.h"

namespace zova::testing {

struct Shown {
    enum Kind { Message, Error, Question } kind;
    std::string text;
    BoxIcon icon;
};

class FakeUserInterface : public UserInterface {
public:
    std::vector<Shown> shown;
    std::deque<bool> answers;  // for questions; empty queue answers defaultAnswer
    bool defaultAnswer = true;
    std::deque<std::optional<std::string>> fileNames;  // for file dialogs; empty queue cancels
    std::vector<FileDialogOptions> dialogs;
    std::function<void()> onShow;  // runs while a box "is open", e.g. to play its focus changes

    void message(const std::string& text, BoxIcon icon) override { record({Shown::Message, text, icon}); }
    void error(const std::string& text) override { record({Shown::Error, text, BoxIcon::Error}); }
    bool question(const std::string& text, BoxIcon icon) override {
        record({Shown::Question, text, icon});
        if (answers.empty()) return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> openFileName(const FileDialogOptions& options) override { return nextFile(options); }
    std::optional<std::string> saveFileName(const FileDialogOptions& options) override { return nextFile(options); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }

private:
    void record(Shown s) {
        shown.push_back(std::move(s));
        if (onShow) onShow();
    }
    std::optional<std::string> nextFile(const FileDialogOptions& options) {
        dialogs.push_back(options);
        if (fileNames.empty()) return std::nullopt;
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

}  // namespace zova::testing
