// The rules of the scripted dialogs that other suites lean on.
#include "platform/doubles/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ScriptedDialogsTest, AnswersQuestionsFromTheQueueAndRecordsEverything) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::No, Answer::Cancel};
  dialogs.promptAnswers = {"3"};

  dialogs.Inform("Conversion complete.");  // a plain message takes no answer from the queue
  EXPECT_FALSE(dialogs.AskYesNo("Convert?"));
  EXPECT_EQ(dialogs.AskYesNoCancel("Save?", "Save", Answer::Yes), Answer::Cancel);
  EXPECT_TRUE(dialogs.AskYesNo("Again?")) << "an empty queue gives the default button";
  EXPECT_EQ(dialogs.AskYesNoCancel("Keep?", "", Answer::No), Answer::No);
  EXPECT_EQ(dialogs.Prompt("Steps", "Insert", "1"), "3");
  EXPECT_EQ(dialogs.Prompt("Steps", "Insert", "1"), "") << "an empty queue is Cancel";

  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Conversion complete.", "Convert?", "Save?",
                                                       "Again?", "Keep?"}));
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Question);
  EXPECT_EQ(dialogs.messages[2].title, "Save");
  ASSERT_EQ(dialogs.prompts.size(), 2u);
  EXPECT_EQ(dialogs.prompts[0].title, "Insert");
  EXPECT_EQ(dialogs.prompts[0].defaultText, "1");
  EXPECT_EQ(dialogs.prompts[1].answer, "");
}

}  // namespace
}  // namespace quorvel
