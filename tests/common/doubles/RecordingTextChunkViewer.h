#pragma once
// A text viewer for tests: keeps every chunk shown with whether "&Continue Reading File" was
// enabled, and answers from a queue, then with `answerWhenEmpty` once the queue is used up.

#include <deque>
#include <string>
#include <vector>

#include "mopac/ShowTextFile.h"

namespace quorvel {

class RecordingTextChunkViewer : public TextChunkViewer {
 public:
  struct Shown {
    std::string text;
    bool continueEnabled;
  };
  std::vector<Shown> shown;
  std::deque<bool> answers;
  bool answerWhenEmpty = true;  // true: go on reading

  bool ShowChunk(const std::string& chunkText, bool continueEnabled) override {
    shown.push_back({chunkText, continueEnabled});
    if (answers.empty()) return answerWhenEmpty;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace quorvel
