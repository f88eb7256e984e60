#include <gtest/gtest.h>

#include <string>

#include "game/ai/AI.h"
#include "game/ai/behaviourtree/BTContext.h"

namespace {

TEST(Blackboard, MemoriesAreTypedPerNodeAndStoreNothingOnRead) {
  qor::AIContext context;
  int nodeA = 0, nodeB = 0;
  // A read gives the default passed then and stores nothing.
  EXPECT_EQ(context.Get<int>(std::string("k"), 3), 3);
  EXPECT_EQ(context.Get<int>(std::string("k"), 4), 4);
  // Values of different types under one key are independent.
  context.Set<int>(std::string("k"), 7);
  context.Set<const void*>(std::string("k"), &nodeA);
  EXPECT_EQ(context.Get<int>(std::string("k"), 0), 7);
  EXPECT_EQ(context.Get<const void*>(std::string("k"), nullptr), &nodeA);
  // Node memories do not see each other; the global one is shared.
  context.Set<int>(&nodeA, std::int64_t{0}, 1);
  EXPECT_EQ(context.Get<int>(&nodeB, std::int64_t{0}, -1), -1);
  EXPECT_EQ(context.Get<int>(&nodeA, std::int64_t{0}, -1), 1);
  EXPECT_EQ(context.nodeMemoryCount(), 2u);
  // Tags: adding 0 keeps the mask, setting 0 clears it.
  context.SetTags(5);
  context.AddTags(0);
  EXPECT_EQ(context.GetTags(), 5);
  context.AddTags(2);
  EXPECT_EQ(context.GetTags(), 7);
  context.SetTags(0);
  EXPECT_EQ(context.GetTags(), 0);
  EXPECT_EQ(qor::AIContext::Wrap(&context), &context);
  qor::BTContext plain;
  EXPECT_EQ(qor::AIContext::Wrap(&plain), nullptr);
  EXPECT_EQ(qor::AIContext::Wrap(nullptr), nullptr);
}

}  // namespace
