// The tree's items: labels, the rebuild from the database, the control's styles
// and images, the lookups between items and positions, and the observer
// operations, also over a long run of random edits with undo and redo.
#include "tests/editor/tree/TreeTestApp.h"

#include "foundation/glo/GLO_Exception.h"

#include <random>

using app::CheckList_t;
using app::Entry_t;
using app::Group_t;
using app::Position_t;
using app::TreeView_t;

namespace tree_test {
namespace {

// The line of the TreeView assertion that the statement raises; 0 for none.
template <class Statement>
int AssertLine(Statement statement)
{
    // Only a glo::Assert_t is caught; any other exception leaves the lambda and fails the test
    // that called it.
    try {
        statement();
    } catch (const glo::Assert_t& e) {
        EXPECT_STREQ("TreeView", e.GetFile());
        // The expected numbers follow where TreeView raises each check in its source, so moving
        // that code changes them.
        return e.GetLine();
    }
    // No assertion gives 0, which no expectation uses, so a check that stays silent fails the
    // comparison.
    return 0;
}

TEST(TreeLabels, LongTextsAreCutAtTwentyFiveCharactersWithoutTheBlanksThatEndTheCut)
{
    const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // At exactly 25 characters the text is kept whole; a 26th character cuts it to 25 and adds
    // "...".
    EXPECT_EQ(twentyFive, TreeView_t::MakeItemLabel(twentyFive));
    EXPECT_EQ(twentyFive + "...", TreeView_t::MakeItemLabel(twentyFive + "Z"));
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // The 30 characters are 20 letters, 5 blanks and 5 letters; the cut at 25 leaves 20 letters
    // and 5 blanks, the blanks are dropped, and "..." follows.
    EXPECT_EQ(twenty + "...", TreeView_t::MakeItemLabel(twenty + "     " + "UVWXY"));
    // 30 blanks are cut to 25 blanks, all of which are dropped, which leaves only the ellipsis.
    EXPECT_EQ("...", TreeView_t::MakeItemLabel(std::string(30, ' ')));
    // An empty text stays empty and gets no ellipsis.
    EXPECT_EQ("", TreeView_t::MakeItemLabel(""));
}

TEST(TreeItems, AnEmptyDatabaseShowsOnlyTheEndOfGroupsWhichIsTheCaret)
{
    // A file with no groups yields a tree whose only item is the root, and that item is both caret
    // and selection.
    Load("END\n");
    EXPECT_EQ("g <End Of Groups>", TreeText());
    EXPECT_EQ(Control().GetRootItem(), Tree().GetCaretItem());
    EXPECT_EQ(Control().GetRootItem(), Control().GetSelectedItem());
    // -1 for both the group and the checklist means the document has nothing selected.
    EXPECT_EQ(-1, Doc().GetSelectedGroup());
    EXPECT_EQ(-1, Doc().GetSelectedCheckList());
}

TEST(TreeItems, RebuildShowsEveryItemInFileOrderWithEndMarkersAndSelectsTheFirstGroup)
{
    Load(sampleText);
    // Upper-case letters are groups, checklists and entries, and lower-case letters are end
    // markers; each level is indented by two more blanks. "Spare" has no checklists, so only its
    // marker follows it.
    EXPECT_EQ("G Before Start|"
              "C   Cockpit|E     Battery|E     Flaps|E     Check the doors|e     <End Of Entries>|"
              "C   Engine Start|E     Beacon|E     Starter|e     <End Of Entries>|"
              "c   <End Of Checklists>|"
              "G After Landing|C   Taxi|E     Lights|e     <End Of Entries>|c   <End Of Checklists>|"
              "G Spare|c   <End Of Checklists>|"
              "g <End Of Groups>",
              TreeText());
    EXPECT_EQ(Tree().GetGroupItem(0), Tree().GetCaretItem());
    EXPECT_EQ(0, Doc().GetSelectedGroup());
    // The first group has checklists, so its first checklist becomes the document's selection.
    EXPECT_EQ(0, Doc().GetSelectedCheckList());

    // The rebuilt tree draws: the last group's label shows in the window's text colour.
    Control().RedrawWindow();
    CRect row;
    // With TRUE the rectangle covers only the label's text, not the indent or the image.
    ASSERT_TRUE(Control().GetItemRect(Tree().GetGroupItem(2), &row, TRUE));
    CClientDC dc(&Control());
    int text = 0;
    for (int x = row.left; x < row.right; ++x)
        for (int y = row.top; y < row.bottom; ++y)
            text += dc.GetPixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
    // Counting text-colour pixels in that rectangle proves the label was drawn, not merely present
    // as an item; more than 10 rules out stray pixels.
    EXPECT_GT(text, 10);
}

TEST(TreeItems, ANameOfThirtyCharactersIsShownShortened)
{
    // The group's name is 20 letters, 5 blanks and 5 letters, and it is shortened as in
    // TreeLabels; the checklist's 25 letters stay whole.
    Load("<0ABCDEFGHIJKLMNOPQRST     UVWXY\n(0ABCDEFGHIJKLMNOPQRSTUVWXY\n)\n>\nEND\n");
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST...", std::string(Control().GetItemText(Tree().GetGroupItem(0)).GetString()));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXY",
              std::string(Control().GetItemText(Tree().GetCheckListItem(Position_t(0, 0))).GetString()));
}

TEST(TreeItems, LabelsShowNoLineEnds)
{
    // Blank lines after the entries; a lone carriage return inside a name.
    Load("<0Before\rStart\n(0Cockpit\nn0Note text here\n\n\nc0ABCDEFGHIJKLMNOPQRSTUVWX\n\n)\n>\nEND\n");
    // The lone carriage return shows as a blank, and the blank lines after the entries become
    // neither entries nor parts of a label. The 24-letter entry is under the limit and is not cut.
    EXPECT_EQ("G Before Start|C   Cockpit|E     Note text here|E     ABCDEFGHIJKLMNOPQRSTUVWX|"
              "e     <End Of Entries>|c   <End Of Checklists>|g <End Of Groups>",
              TreeText());
    // An update through the database reaches the tree as an observer call, and the new label drops
    // the trailing line ends.
    Doc().GetDatabase().UpdateEntry(Position_t(0, 0, 1), Entry_t("Changed\n\n"));
    EXPECT_EQ("Changed", std::string(Control().GetItemText(Tree().GetEntryItem(Position_t(0, 0, 1))).GetString()));
}

TEST(TreeItems, TheControlHasItsStylesAndTheSixItemImages)
{
    App();
    const DWORD styles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_NOTOOLTIPS;
    // TVS_HASBUTTONS 0x1, TVS_HASLINES 0x2, TVS_LINESATROOT 0x4 and TVS_NOTOOLTIPS 0x80 together
    // make 0x87.
    EXPECT_EQ(0x87u, styles);
    EXPECT_EQ(styles, Tree().GetStyle() & styles);
    const HIMAGELIST images = Control().GetImageList(TVSIL_NORMAL);
    ASSERT_NE(nullptr, images);
    EXPECT_EQ(6, ::ImageList_GetImageCount(images));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(images, &width, &height));
    EXPECT_EQ(15, width);
    EXPECT_EQ(15, height);
}

TEST(TreeItems, EveryItemCarriesItsKindAsBothImages)
{
    Load(sampleText);
    const HTREEITEM entry = Tree().GetEntryItem(Position_t(0, 1, 1));
    int image = -1;
    int selected = -1;
    // Both the normal and the selected image are the kind, so GetItemKind reads the same kind
    // whether or not the item is selected.
    ASSERT_TRUE(Control().GetItemImage(entry, image, selected));
    EXPECT_EQ(TreeView_t::EntryItem, image);
    EXPECT_EQ(TreeView_t::EntryItem, selected);
    // An image outside the kinds is not an editor item.
    Control().SetItemImage(entry, 9, 9);
    EXPECT_EQ(TreeView_t::NotAnItem, Tree().GetItemKind(entry));
    EXPECT_EQ(TreeView_t::NotAnItem, Tree().GetItemKind(nullptr));
}

TEST(TreeItems, LookupsGiveEachItemsPositionAndEndMarkersTheCountOfTheirLevel)
{
    Load(sampleText);
    TreeView_t& tree = Tree();
    // With three groups, index 3 is the End Of Groups marker, whose group index is the count of
    // groups; 4 and -1 give null rather than an assertion.
    const HTREEITEM endOfGroups = tree.GetGroupItem(3);
    EXPECT_EQ(TreeView_t::EndOfGroups, tree.GetItemKind(endOfGroups));
    EXPECT_EQ(3, tree.GetGroupIndex(endOfGroups));
    EXPECT_EQ(nullptr, tree.GetGroupItem(4));
    EXPECT_EQ(nullptr, tree.GetGroupItem(-1));

    // Group 0 has two checklists, so checklist 2 is its End Of Checklists marker and checklist 3
    // does not exist.
    const HTREEITEM endOfCheckLists = tree.GetCheckListItem(Position_t(0, 2));
    EXPECT_EQ(TreeView_t::EndOfCheckLists, tree.GetItemKind(endOfCheckLists));
    const Position_t checkList = tree.GetCheckListPosition(endOfCheckLists);
    EXPECT_EQ(0, checkList.group);
    EXPECT_EQ(2, checkList.checklist);
    EXPECT_EQ(nullptr, tree.GetCheckListItem(Position_t(0, 3)));

    // "Taxi" has one entry, so entry 1 is its End Of Entries marker.
    const HTREEITEM endOfEntries = tree.GetEntryItem(Position_t(1, 0, 1));
    EXPECT_EQ(TreeView_t::EndOfEntries, tree.GetItemKind(endOfEntries));
    const Position_t entry = tree.GetEntryPosition(endOfEntries);
    EXPECT_EQ(1, entry.group);
    EXPECT_EQ(0, entry.checklist);
    EXPECT_EQ(1, entry.entry);

    // Lookups of another level's item.
    EXPECT_EQ(-1, tree.GetGroupIndex(endOfEntries));
    // A group or checklist lookup on an item of another level gives -1. An entry lookup on a
    // checklist-level item raises an assertion, as do item lookups past the markers (group 4,
    // checklist 3) and a clipboard format for NotAnItem.
    EXPECT_EQ(-1, tree.GetCheckListPosition(endOfGroups).group);
    EXPECT_EQ(-1, tree.GetCheckListPosition(endOfGroups).checklist);
    EXPECT_EQ(1468, AssertLine([&] { tree.GetEntryPosition(endOfCheckLists); }));
    EXPECT_EQ(1525, AssertLine([&] { tree.GetCheckListItem(Position_t(4, 0)); }));
    EXPECT_EQ(1549, AssertLine([&] { tree.GetEntryItem(Position_t(0, 3, 0)); }));
    EXPECT_EQ(1623, AssertLine([&] { TreeView_t::GetClipboardFormatForKind(TreeView_t::NotAnItem); }));
}

TEST(TreeItems, TheCaretsGroupAndEntryLevelItems)
{
    Load(sampleText);
    TreeView_t& tree = Tree();
    // The caret is an entry-level marker, so it is itself the entry-level item, and its group item
    // is group 0.
    Select(tree.GetEntryItem(Position_t(0, 1, 2)));   // "<End Of Entries>" of "Engine Start"
    EXPECT_EQ(tree.GetGroupItem(0), tree.GetCaretGroupItem());
    EXPECT_EQ(tree.GetCaretItem(), tree.GetCaretEntryLevelItem());
    Select(tree.GetCheckListItem(Position_t(1, 1)));  // "<End Of Checklists>" of "After Landing"
    EXPECT_EQ(tree.GetGroupItem(1), tree.GetCaretGroupItem());
    EXPECT_EQ(nullptr, tree.GetCaretEntryLevelItem());
    // When a group is selected, the entry-level item is the first entry of its first checklist,
    // here "Lights".
    Select(tree.GetGroupItem(1));
    EXPECT_EQ(tree.GetEntryItem(Position_t(1, 0, 0)), tree.GetCaretEntryLevelItem());
    // The End Of Groups marker is its own group item and has no entry level.
    Select(tree.GetGroupItem(3));                     // "<End Of Groups>"
    EXPECT_EQ(tree.GetGroupItem(3), tree.GetCaretGroupItem());
    EXPECT_EQ(nullptr, tree.GetCaretEntryLevelItem());
}

TEST(TreeObserver, AGroupInsertedAtTheEndStandsBeforeTheMarkerWhichStaysTheCaret)
{
    Load(sampleText);
    const HTREEITEM endOfGroups = Tree().GetGroupItem(3);
    Select(endOfGroups);
    Group_t group("New");
    group.checklists.push_back(CheckList_t("List"));
    group.checklists.back().entries.push_back(Entry_t("One"));
    // Index 3 equals the count of groups, so the group is appended. The marker keeps the same
    // handle and stays both caret and selection.
    Doc().GetDatabase().InsertGroup(Position_t(3), group);
    EXPECT_TRUE(TreeMirrorsDatabase());
    EXPECT_EQ(endOfGroups, Tree().GetCaretItem());
    EXPECT_EQ(endOfGroups, Control().GetSelectedItem());
    EXPECT_EQ(TreeView_t::GroupItem, Tree().GetItemKind(Control().GetPrevSiblingItem(endOfGroups)));
}

TEST(TreeObserver, AnInsertMakesTheItemAfterTheNewOneTheCaret)
{
    Load(sampleText);
    app::Database_t& database = Doc().GetDatabase();
    const HTREEITEM starter = Tree().GetEntryItem(Position_t(0, 1, 1));
    Select(starter);
    // The new entry takes Starter's index and pushes it down, so the caret stays on Starter's
    // handle, the item after the new one.
    database.InsertEntry(Position_t(0, 1, 1), Entry_t("Fuel pump", Entry_t::Challenge, Entry_t::Indent1));
    EXPECT_EQ(starter, Tree().GetCaretItem());
    database.InsertGroup(Position_t(0), Group_t("Top"));
    // The group inserted at 0 pushes "Before Start" to index 1, and its group item becomes the
    // caret and the selection.
    EXPECT_EQ(Tree().GetGroupItem(1), Tree().GetCaretItem());
    EXPECT_EQ(1, Doc().GetSelectedGroup());
    EXPECT_EQ(0, Doc().GetSelectedCheckList());
    const int updates = Preview().updates;
    database.InsertCheckList(Position_t(1, 1), CheckList_t("Second"));
    // The checklist inserted at (1, 1) pushes "Engine Start" to (1, 2), which becomes the caret.
    // The preview is notified with the tree as its sender.
    EXPECT_EQ(Tree().GetCheckListItem(Position_t(1, 2)), Tree().GetCaretItem());
    EXPECT_EQ(1, Doc().GetSelectedGroup());
    EXPECT_EQ(2, Doc().GetSelectedCheckList());
    EXPECT_LT(updates, Preview().updates);
    EXPECT_EQ(&Tree(), Preview().lastSender);
    EXPECT_TRUE(TreeMirrorsDatabase());
}

TEST(TreeObserver, UpdatesRelabelTheItemAndMakeItTheCaret)
{
    Load(sampleText);
    app::Database_t& database = Doc().GetDatabase();
    // The new name is longer than 25 characters, so its label is shortened; the caret still moves
    // to the renamed group.
    database.RenameGroup(Position_t(1), "After Landing And Parking Checks");
    EXPECT_EQ(Tree().GetGroupItem(1), Tree().GetCaretItem());
    database.RenameCheckList(Position_t(0, 1), "Start");
    EXPECT_EQ(Tree().GetCheckListItem(Position_t(0, 1)), Tree().GetCaretItem());
    database.UpdateEntry(Position_t(0, 0, 2), Entry_t("Doors closed\n", Entry_t::Note));
    EXPECT_EQ(Tree().GetEntryItem(Position_t(0, 0, 2)), Tree().GetCaretItem());
    EXPECT_TRUE(TreeMirrorsDatabase());
}

TEST(TreeObserver, AfterUndoOfAnEntrysDeletionTheItemIsBackAndTheCaretBelowIt)
{
    Load(sampleText);
    const HTREEITEM flaps = Tree().GetEntryItem(Position_t(0, 0, 1));
    Select(flaps);
    // Deleting through the tree moves the caret to the next entry, "Check the doors".
    Tree().DeleteItem(flaps);
    EXPECT_EQ("Check the doors", std::string(Control().GetItemText(Tree().GetCaretItem()).GetString()));
    const HTREEITEM below = Tree().GetCaretItem();
    Doc().OnEditUndo();
    EXPECT_TRUE(TreeMirrorsDatabase());
    EXPECT_EQ("Flaps", std::string(Control().GetItemText(Tree().GetEntryItem(Position_t(0, 0, 1))).GetString()));
    // The undo puts "Flaps" back at (0, 0, 1), while the caret stays on the handle below it that
    // held the caret before.
    EXPECT_EQ(below, Tree().GetCaretItem());
}

TEST(TreeObserver, AnEraseBeforeTheCaretsChecklistMovesTheSelectionWithIt)
{
    Load(sampleText);
    Select(Tree().GetEntryItem(Position_t(1, 0, 0)));
    EXPECT_EQ(1, Doc().GetSelectedGroup());
    const int updates = Preview().updates;
    // Erasing the group before the caret's group shifts it from index 1 to 0, and the selection
    // follows with checklist 0; the preview is notified.
    Doc().GetDatabase().EraseGroup(Position_t(0));
    EXPECT_EQ(0, Doc().GetSelectedGroup());
    EXPECT_EQ(0, Doc().GetSelectedCheckList());
    EXPECT_LT(updates, Preview().updates);
    EXPECT_TRUE(TreeMirrorsDatabase());
}

TEST(TreeObserver, AnItemTheTreeDoesNotHaveIsAnAssertion)
{
    Load(sampleText);
    TreeView_t& tree = Tree();
    // Each call names a position past what the tree holds at its level. The final mirror check
    // shows that the failed calls left the tree as it was.
    EXPECT_EQ(154, AssertLine([&] { tree.InsertGroupItem(Position_t(5), Group_t("x"), false); }));
    EXPECT_EQ(218, AssertLine([&] { tree.InsertCheckListItem(Position_t(0, 4), CheckList_t("x"), false); }));
    EXPECT_EQ(269, AssertLine([&] { tree.InsertEntryItem(Position_t(0, 0, 5), Entry_t("x")); }));
    EXPECT_EQ(294, AssertLine([&] { tree.UpdateGroupItem(Position_t(4), "x"); }));
    EXPECT_EQ(309, AssertLine([&] { tree.UpdateCheckListItem(Position_t(0, 3), "x"); }));
    EXPECT_EQ(324, AssertLine([&] { tree.UpdateEntryItem(Position_t(0, 0, 4), "x"); }));
    EXPECT_EQ(338, AssertLine([&] { tree.EraseGroupItem(Position_t(4)); }));
    EXPECT_EQ(351, AssertLine([&] { tree.EraseCheckListItem(Position_t(0, 3)); }));
    EXPECT_EQ(364, AssertLine([&] { tree.EraseEntryItem(Position_t(0, 0, 4)); }));
    EXPECT_TRUE(TreeMirrorsDatabase());
}

// Random edits through the database, each undone and redone now and then: the
// tree stays the database's mirror and the selection names the caret's checklist.
TEST(TreeObserver, TheTreeMirrorsTheDatabaseThroughRandomEditsUndoAndRedo)
{
    Load(sampleText);
    // A fixed seed gives the same 150 steps on every run, so the step named in a failure can be
    // repeated.
    std::mt19937 random(4711);
    // pick gives a uniform value from 0 to count - 1, and each caller keeps count at least 1.
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    app::Database_t& database = Doc().GetDatabase();
    for (int step = 0; step < 150; ++step) {
        const int groups = static_cast<int>(database.groups.size());
        // Actions 0 to 9 map as follows: 0 undo, 1 redo, 2 insert a group, 3 erase a group, 4
        // insert a checklist, 5 rename a checklist, 6 erase an entry, 7 update an entry, and 8 or
        // 9 insert an entry. An undo or redo with an empty journal falls through to the
        // insertions.
        const int action = pick(10);
        if (action == 0 && !Doc().GetUndoJournal().IsEmpty()) {
            Doc().OnEditUndo();
        } else if (action == 1 && !Doc().GetRedoJournal().IsEmpty()) {
            Doc().OnEditRedo();
        } else if (action == 2 || groups < 2) {
            Group_t group("G" + std::to_string(step));
            group.checklists.push_back(CheckList_t("C" + std::to_string(step)));
            database.InsertGroup(Position_t(pick(groups + 1)), group);
        } else {
            const int g = pick(groups);
            Group_t& group = *database.GroupAt(g);
            const int lists = static_cast<int>(group.checklists.size());
            if (action == 3) {
                database.EraseGroup(Position_t(g));
            } else if (action == 4 || lists == 0) {
                database.InsertCheckList(Position_t(g, pick(lists + 1)), CheckList_t("L" + std::to_string(step)));
            } else if (action == 5) {
                database.RenameCheckList(Position_t(g, pick(lists)), "R" + std::to_string(step));
            } else {
                const int c = pick(lists);
                const int entries = static_cast<int>(group.CheckListAt(c)->entries.size());
                if (action == 6 && entries > 0)
                    database.EraseEntry(Position_t(g, c, pick(entries)));
                else if (action == 7 && entries > 0)
                    database.UpdateEntry(Position_t(g, c, pick(entries)), Entry_t("U" + std::to_string(step)));
                else
                    database.InsertEntry(Position_t(g, c, pick(entries + 1)), Entry_t("E" + std::to_string(step)));
            }
        }
        if (pick(4) == 0)
            Select(Tree().GetGroupItem(pick(static_cast<int>(database.groups.size()) + 1)));
        ASSERT_TRUE(TreeMirrorsDatabase()) << "after step " << step;
        const HTREEITEM checkList = Tree().GetCaretCheckListItem();
        // When the caret has no checklist item, the document must report -1 for both its group and
        // its checklist.
        const Position_t shown = checkList ? Tree().GetCheckListPosition(checkList) : Position_t(-1, -1);
        ASSERT_EQ(shown.group, Doc().GetSelectedGroup()) << "after step " << step;
        ASSERT_EQ(shown.checklist, Doc().GetSelectedCheckList()) << "after step " << step;
    }
}

} // namespace
} // namespace tree_test
