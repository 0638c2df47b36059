#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace velmora::testing {

// Records every text the user would see and hands out prepared answers. A question, prompt or
// dialog nobody prepared an answer for goes to Unexpected, which each test framework reports its way.
class RecordingPrompts : public Prompts {
public:
    void inform(std::string_view text) override { messages.emplace_back(text); }
    Answer ask(std::string_view text, Buttons) override
    {
        questions.emplace_back(text);
        if (answers.empty()) {
            Unexpected("question: " + std::string(text));
            return Answer::Cancel;
        }
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> input(std::string_view title, std::string_view prompt, std::string_view) override
    {
        inputs.push_back(std::string(title) + "|" + std::string(prompt));
        if (inputAnswers.empty()) {
            Unexpected("input: " + std::string(title));
            return std::nullopt;
        }
        auto answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    // Takes its answer from inputAnswers like input, and is recorded apart so a test can tell a
    // masked question from a plain one.
    std::optional<std::string> password(std::string_view title, std::string_view prompt) override
    {
        passwords.push_back(std::string(title) + "|" + std::string(prompt));
        if (inputAnswers.empty()) {
            Unexpected("password: " + std::string(title));
            return std::nullopt;
        }
        auto answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    std::optional<std::filesystem::path> openFile(const FileDialog& dialog) override { return NextFile(dialog); }
    std::optional<std::filesystem::path> saveFile(const FileDialog& dialog) override { return NextFile(dialog); }

    std::vector<std::string> messages, questions, inputs, passwords, dialogTitles;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<std::optional<std::filesystem::path>> files;

protected:
    virtual void Unexpected(const std::string& what) = 0;

    // An answer prepared and never asked for means the question the test expected never came.
    void CheckEveryAnswerTaken()
    {
        if (!answers.empty()) Unexpected(std::to_string(answers.size()) + " prepared answer(s) nobody asked for");
        if (!inputAnswers.empty()) Unexpected(std::to_string(inputAnswers.size()) + " prepared input(s) nobody asked for");
        if (!files.empty()) Unexpected(std::to_string(files.size()) + " prepared file name(s) nobody asked for");
    }

private:
    std::optional<std::filesystem::path> NextFile(const FileDialog& dialog)
    {
        dialogTitles.push_back(dialog.title);
        if (files.empty()) {
            Unexpected("dialog: " + dialog.title);
            return std::nullopt;
        }
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

}  // namespace velmora::testing
