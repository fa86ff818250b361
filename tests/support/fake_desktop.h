#pragma once

#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/desktop.h"

namespace tolvane::testing {

// Thrown by FakeDesktop::EndProgram so a test can see the program end.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("EndProgram") {}
};

// Answers the modal and outside parts of the desktop and records every call.
class FakeDesktop : public Desktop {
 public:
  struct MessageBoxCall {
    Text text;
    MessageKind flags = kMessageOk;
    Text title;
  };

  MessageAnswer ShowMessageBox(const Text& text, MessageKind flags, const Text& title) override {
    messageBoxes.push_back({text, flags, title});
    if (answers.empty()) return flags == kMessageQuestionYesNo ? kAnswerNo : kAnswerOk;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  Text ChooseFolder(const Text& title, const Text& startFolder) override {
    folderTitles.push_back(title);
    folderStarts.push_back(startFolder);
    return folderToChoose;
  }

  bool OpenTextFile(const Text& path, std::function<void()> failedLater) override {
    openedTextFiles.push_back(path);
    if (viewerInstalled && viewerFails && failedLater) failedLater();
    return viewerInstalled;
  }

  bool OpenUrl(const Text& address) override {
    openedUrls.push_back(address);
    return true;
  }

  [[noreturn]] void EndProgram() override { throw ProgramEnded(); }

  std::deque<MessageAnswer> answers;  // next message box answers, in order
  Text folderToChoose;                // what the folder chooser returns
  bool viewerInstalled = true;        // whether OpenTextFile finds a viewer
  bool viewerFails = false;           // whether that viewer then reports a failure
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<Text> folderTitles;
  std::vector<Text> folderStarts;
  std::vector<Text> openedTextFiles;
  std::vector<Text> openedUrls;
};

}  // namespace tolvane::testing
