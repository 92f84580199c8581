#pragma once
// Message boxes and single-line prompts. The program talks to the user only through this
// interface: the Qt version shows real modal boxes, the scripted one records what was said
// and answers from a queue.

#include <string>

namespace quorvel {

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, YesNo, YesNoCancel, SaveDiscardCancel };
enum class Answer { Ok, Yes, No, Cancel, Save, Discard };

struct MessageRequest {
  std::string text;
  std::string title;  // empty: the program's name
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  Answer defaultButton = Answer::Ok;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual Answer Message(const MessageRequest& request) = 0;
  // A single-line input dialog with OK and Cancel; Cancel gives the empty text.
  virtual std::string Prompt(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) = 0;

  // A plain message with an OK button.
  void Inform(const std::string& text, const std::string& title = {},
              MessageIcon icon = MessageIcon::None) {
    Message({text, title, MessageButtons::Ok, icon, Answer::Ok});
  }
  // A warning with the exclamation icon.
  void Warn(const std::string& text, const std::string& title = {}) {
    Message({text, title, MessageButtons::Ok, MessageIcon::Exclamation, Answer::Ok});
  }
  // A Yes/No question with the question icon; true for Yes.
  bool AskYesNo(const std::string& text, const std::string& title = {},
                Answer defaultButton = Answer::Yes) {
    return Message({text, title, MessageButtons::YesNo, MessageIcon::Question, defaultButton}) ==
           Answer::Yes;
  }
  Answer AskYesNoCancel(const std::string& text, const std::string& title = {},
                        Answer defaultButton = Answer::Yes) {
    return Message(
        {text, title, MessageButtons::YesNoCancel, MessageIcon::Question, defaultButton});
  }
  // The question before unsaved work would be lost: Save, Discard or Cancel (the default
  // is Save).
  Answer AskSaveDiscardCancel(const std::string& text, const std::string& title = {}) {
    return Message(
        {text, title, MessageButtons::SaveDiscardCancel, MessageIcon::Exclamation, Answer::Save});
  }
};

}  // namespace quorvel
