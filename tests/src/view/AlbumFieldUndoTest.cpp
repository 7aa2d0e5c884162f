// The album-field undo step that the field edits and the track grid share: the shown part
// carries it only while it is recorded, whichever way the change ends.
#include "src/view/AlbumFieldUndo.h"
#include "src/view/NembraView.h"
#include "tests/src/view/ViewWindow.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class AlbumFieldUndoTest : public ViewWindowTest
{
protected:
    void SetUp() override
    {
        MakeView(800, 600);
        Show("Back Cover");
        m_pPart = m_pView->FindObject("Back Cover");
        ASSERT_NE(nullptr, m_pPart);
        // Characters and a path of the part's own, to be had back.
        m_pPart->m_strImagePath = "own.png";
        m_pPart->SetText("own");
        m_pView->SetAlbumField("Genre", CString("Jazz") + TEXT_END_MARK, FALSE);
    }
    void ExpectPartAsItWas()
    {
        EXPECT_STREQ("own.png", m_pPart->m_strImagePath.GetString());
        EXPECT_STREQ("own", m_pPart->GetText().GetString());
        EXPECT_FALSE(m_pView->IsUndoRecordOpen());
    }
    CRichChild* m_pPart = nullptr;
};

TEST_F(AlbumFieldUndoTest, ACommittedChangeIsOneStepThatUndoesTheField)
{
    {
        CAlbumFieldUndo step(*m_pView, "Genre");
        EXPECT_STREQ("Genre", m_pPart->m_strImagePath.GetString()) << "the part names the field while recording";
        EXPECT_TRUE(m_pView->IsUndoRecordOpen());
        m_pView->SetAlbumField("Genre", CString("Soul") + TEXT_END_MARK, FALSE);
        step.Commit();
        ExpectPartAsItWas();
    }
    ExpectPartAsItWas();
    ASSERT_EQ(1, m_pView->m_arrUndo.GetSize());
    m_pView->OnEditUndo();
    EXPECT_EQ(CString("Jazz") + TEXT_END_MARK, m_pView->GetAlbumField("Genre"));
    ExpectPartAsItWas();
}

TEST_F(AlbumFieldUndoTest, AThrowBetweenTheRecordsLeavesThePartCleanAndNoStepOpen)
{
    try {
        CAlbumFieldUndo step(*m_pView, "Genre");
        m_pView->SetAlbumField("Genre", CString("Soul") + TEXT_END_MARK, FALSE);
        throw std::runtime_error("the write failed");
    } catch (const std::runtime_error&) {
    }
    ExpectPartAsItWas();
    // The view records further steps as usual.
    m_pView->BeginUndoRecord();
    EXPECT_TRUE(m_pView->IsUndoRecordOpen());
    m_pView->EndUndoRecord();
    EXPECT_FALSE(m_pView->IsUndoRecordOpen());
}

TEST_F(AlbumFieldUndoTest, WithoutAPartOfTheCurrentNameNoStepIsRecorded)
{
    m_pView->m_strCurPart = "No Such Part";
    {
        CAlbumFieldUndo step(*m_pView, "Genre");
        EXPECT_FALSE(m_pView->IsUndoRecordOpen());
        step.Commit();
    }
    EXPECT_EQ(0, m_pView->m_arrUndo.GetSize());
    EXPECT_STREQ("own.png", m_pPart->m_strImagePath.GetString());
}

} // namespace
