/*
 * Checks how a terminal's cursor position report is recognised among other input, and how pending
 * input is thrown away up to that report, using a pipe in place of the terminal.
 */
#include "host/input_drain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(InputDrain, ACursorReportIsFoundWhereverItLies) {
  struct Case {
    std::string bytes;
    bool holds;
  };
  const Case cases[] = {
      {"\033[12;40R", true},
      {"\033[<0;75;46m\033[1;1R", true},  // a mouse release before the answer
      {"\033[1;1Rabc", true},             // keys typed after it
      {"\033[;1R", false},
      {"\033[12R", false},
      {"[12;40R", false},
      {"\033[12;40", false},
      {"\033[<0;75;46m", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(host::holdsCursorReport(c.bytes), c.holds) << c.bytes;
}

TEST(InputDrain, WhatCameBeforeTheAnswerIsDroppedAndWhatCameAfterItStays) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string sent = "\033[<0;75;46m\033[3;7R";
  ASSERT_EQ(write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  // The mouse release and the report are both consumed, so the byte written next is the first one
  // left to read.
  host::dropInputUntilAnswer(ends[0], true, 1000);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  char left = 0;
  EXPECT_EQ(read(ends[0], &left, 1), 1);
  EXPECT_EQ(left, 'x');

  ASSERT_EQ(write(ends[1], "abc", 3), 3);  // not asked: only what is there
  host::dropInputUntilAnswer(ends[0], false, 1000);
  // With the writing end closed, a read of the emptied pipe returns 0 at once; with it open the
  // read would block.
  close(ends[1]);
  EXPECT_EQ(read(ends[0], &left, 1), 0);
  close(ends[0]);
}

}  // namespace
