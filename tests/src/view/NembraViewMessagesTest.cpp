// What the design view says goes to the sink installed for it, in order, and to nothing else.
#include "src/view/NembraView.h"
#include "tests/support/ViewMessageLog.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ViewMessages, GoToTheInstalledSinkOnlyWhileItIsThere)
{
    CNembraView view;
    view.ShowErrorMessage("Error 1");                   // nobody listens: nothing is kept
    {
        ViewMessageLog log(view);
        view.ShowErrorMessage("Error 44");
        view.ReportMessage("Invalid image format.");
        view.SetAlbumField("Title - Disc 2(4)", "x", TRUE);
        view.SetAlbumField("Artist", "y", FALSE);       // not asked for the panel
        EXPECT_EQ((std::vector<std::string>{"Error 44", "Invalid image format."}), log.m_messages);
        EXPECT_EQ((std::vector<std::string>{"Title - Disc 2"}), log.m_panelFields);
    }
    view.ShowErrorMessage("Error 2");                   // the log is gone; the view still works
    ViewMessageLog later(view);
    EXPECT_TRUE(later.m_messages.empty());
}

} // namespace
