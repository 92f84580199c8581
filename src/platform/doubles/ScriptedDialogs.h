#pragma once
// Dialogs for tests and the batch tool: records every message and prompt, answers from
// queues. With an empty queue a question gets its default button and a prompt gets the
// empty text (Cancel).

#include <deque>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace quorvel {

class ScriptedDialogs : public Dialogs {
 public:
  struct PromptRecord {
    std::string prompt, title, defaultText, answer;
  };

  std::deque<Answer> answers;             // for questions, in order
  std::deque<std::string> promptAnswers;  // for prompts, in order
  std::vector<MessageRequest> messages;   // everything shown, in order
  std::vector<PromptRecord> prompts;

  Answer Message(const MessageRequest& request) override {
    messages.push_back(request);
    if (request.buttons == MessageButtons::Ok) return Answer::Ok;
    if (answers.empty()) return request.defaultButton;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }

  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    std::string answer;
    if (!promptAnswers.empty()) {
      answer = promptAnswers.front();
      promptAnswers.pop_front();
    }
    prompts.push_back({prompt, title, defaultText, answer});
    return answer;
  }

  // The texts of all messages, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }
};

}  // namespace quorvel
