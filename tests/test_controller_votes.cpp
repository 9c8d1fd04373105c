#include <gtest/gtest.h>

#include "controllerFixture.h"

// The model's answers are fed straight into the vote count; the look-up
// table is that of a 120-person model.
class ControllerVotes : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        for (int i = 0; i < 120; i++) app->lookUpTable.push_back(i % 43);
        testing::internal::CaptureStdout();
        app->resetFaces();
        testing::internal::GetCapturedStdout();
    }
    void votes(int label, int n, double distance = 500) {
        for (int i = 0; i < n; i++) app->countVote(label, distance);
    }
};

TEST_F(ControllerVotes, EveryTenthVoteOfTheAnsweredLabelPicks) {
    votes(7, 9, 300);
    EXPECT_EQ(app->currentPersonID, 0);
    votes(7, 1, 300);
    EXPECT_EQ(app->currentPersonID, 7);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 300);
    votes(7, 9, 600);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 300);  // unchanged between picks
    votes(7, 1, 600);
    EXPECT_EQ(app->currentPersonID, 7);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 450);  // refreshed: the mean of 10 x 300 and 10 x 600
    EXPECT_EQ(app->minConf, 0);
    EXPECT_EQ(app->maxConf, 2000);
}

TEST_F(ControllerVotes, TwoLabelsOfOnePortraitSumButPickOnlyByTheirOwnCount) {
    votes(5, 6);
    votes(48, 4);
    EXPECT_EQ(app->personHits[5], 10);
    EXPECT_EQ(app->grid.personHits[5], 10);
    EXPECT_EQ(app->currentPersonID, 0);
    votes(48, 6);
    EXPECT_EQ(app->currentPersonID, 5);
}

TEST_F(ControllerVotes, PortraitDistanceBlendsTheLabelMeansHigherLabelsWeighMore) {
    votes(5, 1, 400);
    votes(48, 1, 600);
    EXPECT_FLOAT_EQ(app->personConf[5], 500);
    votes(91, 1, 800);
    EXPECT_FLOAT_EQ(app->personConf[5], 650);
}

TEST_F(ControllerVotes, AboveOneHundredVotesLocksTheHighestPortrait) {
    votes(3, 101);
    votes(20, 100);
    EXPECT_TRUE(app->personLocked);
    EXPECT_EQ(app->lockedPerson, 3);
    votes(20, 1);
    EXPECT_EQ(app->lockedPerson, 20);  // both above 100: the higher index

    // Locked: the pick follows the lock and nothing more is counted.
    app->lockedStep();
    EXPECT_EQ(app->currentPersonID, 20);
    EXPECT_FLOAT_EQ(app->currentPersonConf, app->personConf[20]);
}

TEST_F(ControllerVotes, UnlockAndRelockOnTheUnchangedVotes) {
    votes(3, 101);
    ASSERT_TRUE(app->personLocked);
    app->personLocked = false;  // a new frame without a face
    votes(10, 1);               // the face is back before a reset
    EXPECT_TRUE(app->personLocked);
    EXPECT_EQ(app->lockedPerson, 3);
}

TEST_F(ControllerVotes, ResetClearsLabelVotesButTheGridKeepsItsCountsUntilTheNextPass) {
    votes(12, 30);
    testing::internal::CaptureStdout();
    app->resetFaces();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "resetFaces() \n");
    EXPECT_TRUE(app->resetDone);
    EXPECT_EQ(app->labelHits[12], 0);
    EXPECT_EQ(app->minConf, 10000000);
    EXPECT_EQ(app->maxConf, -1);
    EXPECT_EQ(app->grid.personHits[12], 30);
    EXPECT_EQ(app->currentPersonID, 12);
    votes(1, 1);
    EXPECT_EQ(app->grid.personHits[12], 0);
    EXPECT_EQ(app->grid.personHits[1], 1);
}

TEST_F(ControllerVotes, LabelWithoutAPortraitKeepsThePreviousPick) {
    votes(9, 10);
    ASSERT_EQ(app->currentPersonID, 9);
    votes(120, 10);  // label P of a 120-person model
    EXPECT_EQ(app->currentPersonID, 9);
    EXPECT_EQ(app->labelHits[120], 10);
    votes(231, 10);  // outside the vote arrays: counted nowhere
    votes(-1, 10);
    EXPECT_EQ(app->currentPersonID, 9);
}
