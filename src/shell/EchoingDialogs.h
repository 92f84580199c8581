#pragma once
// Messages written to standard error as well as, or instead of, message boxes.
//
// EchoingDialogs serves the end-to-end tests and screenshots: every message goes to standard
// error as a "message: TEXT" line (a text with a line break continues on the next line),
// questions get their default answer and prompts are cancelled; no box is shown.
//
// StderrCopy passes everything on to real dialogs and also writes each message to standard
// error, for the messages of a start that fails before any window exists, which a script
// that started the program should be able to read.

#include <cstdio>
#include <string>

#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {

class EchoingDialogs : public ScriptedDialogs {
 public:
  Answer Message(const MessageRequest& request) override {
    std::fprintf(stderr, "message: %s\n", request.text.c_str());
    return ScriptedDialogs::Message(request);
  }
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    std::fprintf(stderr, "prompt: %s\n", prompt.c_str());
    return ScriptedDialogs::Prompt(prompt, title, defaultText);
  }
};

class StderrCopy : public Dialogs {
 public:
  explicit StderrCopy(Dialogs& inner) : inner_(inner) {}
  Answer Message(const MessageRequest& request) override {
    std::fprintf(stderr, "quorvel: %s\n", request.text.c_str());
    return inner_.Message(request);
  }
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    return inner_.Prompt(prompt, title, defaultText);
  }

 private:
  Dialogs& inner_;
};

}  // namespace quorvel
