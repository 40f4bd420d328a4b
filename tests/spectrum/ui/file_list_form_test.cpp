#include "spectrum/ui/block_table_model.h"
#include "spectrum/ui/file_list_form.h"

#include "../tape_builder.h"
#include "common/file_io.h"
#include "scratch_folder.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

// Answers the window's dialogs from a script and records its messages.
class TScriptedDialogs : public TDialogs {
public:
    std::deque<TAnswer> answers;
    std::deque<std::string> inputs;
    std::vector<std::string> messages;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    TAnswer Ask(const std::string& text, bool) override {
        messages.push_back(text);
        if (answers.empty())
            return TAnswer::Cancel;
        const TAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool InputQuery(const std::string&, const std::string&, std::string& value) override {
        if (inputs.empty())
            return false;
        value = inputs.front();
        inputs.pop_front();
        return true;
    }
    bool ChooseFileToOpen(const std::string&, int&, std::string&) override { return false; }
    bool ChooseFileToSave(const std::string&, int&, std::string&) override { return false; }
};

class FileListForm : public ::testing::Test {
protected:
    void SetUp() override {
        TFileListHost host;
        host.canStoreBack = [] { return true; };
        host.isCompatible = [](int, const std::vector<uint8_t>* data, int length) {
            return data && length == 6912;
        };
        host.getEditedData = [this] { return editor; };
        host.loadIntoEditor = [this](const std::vector<uint8_t>& bytes) {
            if (bytes.size() != 6912)
                return false;
            editor = bytes;
            return true;
        };
        host.setHostModified = [this](bool m) { hostModified = m; };
        form.Configure(ScreenTools, host);
    }

    bool Load(const TBytes& bytes, const std::string& name) {
        return form.LoadFile(bytes, static_cast<int64_t>(bytes.size()), name);
    }
    QAbstractItemModel* Model() const { return form.ListView()->model(); }
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) const {
        return Model()->data(Model()->index(row, column), role);
    }
    bool Yellow(int row) const {
        return Cell(row, 1, Qt::BackgroundRole).value<QBrush>().color() == QColor(Qt::yellow);
    }
    QToolButton* Button(const char* name) const { return form.findChild<QToolButton*>(name); }
    void ClickRow(int row) {
        const QRect rect = form.ListView()->visualRect(Model()->index(row, 1));
        QTest::mouseClick(form.ListView()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    TScriptedDialogs dialogs;
    Tfilelistform form{dialogs};
    std::vector<uint8_t> editor;
    bool hostModified = false;
};

TBytes ScreenTap() {
    return Join(
        {TapBlock(0, Header(3, "pic", 6912, 16384, 32768)), TapBlock(0xFF, Counting(6912))});
}

} // namespace

TEST_F(FileListForm, ShowsRowsColumnsAndTheEditedBlock) {
    form.show();
    ASSERT_TRUE(Load(ScreenTap(), "pic.tap"));
    EXPECT_EQ(Model()->rowCount(), 2);
    EXPECT_EQ(Model()->columnCount(), 9);
    EXPECT_EQ(Model()->headerData(1, Qt::Horizontal).toString(), "Block type/name:");
    EXPECT_EQ(Cell(0, 0).toString(), "0001");
    EXPECT_EQ(Cell(1, 0).toString(), "0002");
    EXPECT_EQ(Cell(1, 1).toString(), "  Screen data");
    const QIcon icon = Cell(0, 0, Qt::DecorationRole).value<QIcon>();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)))
        << "drawn for dense screens, not scaled up";
    EXPECT_EQ(form.EditedIndex(), 1);
    EXPECT_EQ(editor, Counting(6912));
    EXPECT_TRUE(Yellow(1));
    EXPECT_FALSE(Yellow(0));
    // The header cannot be edited: grey text.
    EXPECT_EQ(Cell(0, 1, Qt::ForegroundRole).value<QBrush>().color(),
              QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(Cell(1, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black))
        << "readable on the yellow row under any colour scheme";
    // Clicking a block of another length changes the selection, not the edited block.
    ClickRow(0);
    EXPECT_EQ(form.EditedIndex(), 1);
    EXPECT_TRUE(Button("deletebutton")->isEnabled());
    EXPECT_FALSE(Button("createvariablesblockbutton")->isVisible());
    EXPECT_FALSE(Button("createprogramheaderbutton")->isVisible());
    EXPECT_TRUE(Button("createscreensblockbutton")->isVisible());

    // A long tape's six-digit number shows whole beside its icon.
    form.File().SetBlockNumber(1, 123456);
    const QString number = Cell(1, 0).toString();
    ASSERT_EQ(number, "123456");
    // Laid out as the style lays out an item: the text keeps a margin on each side.
    QTableView* view = form.ListView();
    QStyleOptionViewItem item;
    item.initFrom(view->viewport());
    item.rect = view->visualRect(Model()->index(1, 0));
    item.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    item.text = number;
    item.icon = Cell(1, 0, Qt::DecorationRole).value<QIcon>();
    const int iconSize = view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    item.decorationSize = QSize(iconSize, iconSize);
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    EXPECT_GE(text.width() - 2 * margin, view->fontMetrics().horizontalAdvance(number));
}

TEST_F(FileListForm, NoCompatibleBlockAsksForAnEmptyScreen) {
    const TBytes tzx = Join({TzxHeader(), TBytes{0x30, 2, 'h', 'i'}});
    dialogs.answers = {TAnswer::Yes};
    dialogs.inputs = {"new screen"};
    ASSERT_TRUE(Load(tzx, "t.tzx"));
    ASSERT_EQ(form.File().BlockCount(), 3);
    EXPECT_EQ(Cell(1, 1).toString(), "BYTES \"new screen\" SCREEN$");
    EXPECT_EQ(form.EditedIndex(), 2);
    ASSERT_EQ(editor.size(), 6912u);
    EXPECT_EQ(editor[6144], 56);

    dialogs.answers = {TAnswer::Cancel};
    EXPECT_FALSE(Load(tzx, "t.tzx"));
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_EQ(form.File().BlockCount(), 0);
}

TEST_F(FileListForm, DeletingAndMovingKeepTheEditedBlock) {
    // A text, a two-row turbo group, then the screen header and screen.
    TBytes turbo{0x11};
    for (int k = 0; k < 6; ++k)
        PutU16(turbo, 1000);
    PutU8(turbo, 8);
    PutU16(turbo, 0);
    PutU24(turbo, 5);
    PutBytes(turbo, TBytes{0xFF, 1, 2, 3, 0xFF ^ 1 ^ 2 ^ 3});
    TBytes screen{0x10, 0, 0};
    PutBytes(screen, TapBlock(0xFF, Counting(6912)));
    const TBytes tzx = Join({TzxHeader(), TBytes{0x30, 1, 'a'}, screen, turbo});
    ASSERT_TRUE(Load(tzx, "m.tzx"));
    ASSERT_EQ(form.EditedIndex(), 1);

    form.SelectItem(1);
    dialogs.messages.clear();
    Button("deletebutton")->click();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Edited block cannot be deleted!"});

    // Down past the two-row group: two positions, still edited.
    ASSERT_TRUE(Button("movedownbutton")->isEnabled());
    Button("movedownbutton")->click();
    EXPECT_EQ(form.EditedIndex(), 3);
    EXPECT_TRUE(Yellow(3));
    EXPECT_EQ(form.File().GetBlockLength(3), 6912);
    EXPECT_TRUE(hostModified);

    // Deleting the block above moves the yellow row up by one.
    form.File().SelectOnly(0);
    Button("deletebutton")->click();
    EXPECT_EQ(form.EditedIndex(), 2);
    EXPECT_TRUE(Yellow(2));
    EXPECT_EQ(Model()->rowCount(), 3);
}

TEST_F(FileListForm, SavingStoresTheEditedScreenAndWarnsOfMissingBlocks) {
    const TBytes tzx = Join({TzxHeader(), TBytes{0x30, 2, 'h', 'i'}, TBytes{0x10, 0, 0},
                             TapBlock(0xFF, Counting(6912))});
    ASSERT_TRUE(Load(tzx, "s.tzx"));
    editor.assign(6912, 0xAA);
    const auto folder = tessera::test::MakeScratchFolder("tessera-filelist");
    const std::string tap = (folder / "out.tap").string();
    EXPECT_TRUE(form.SaveFile(tap));
    EXPECT_EQ(dialogs.messages.back(), "Not all blocks could be saved as TAP file format!");
    std::vector<uint8_t> written;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(tap, written, error));
    EXPECT_EQ(written, TapBlock(0xFF, TBytes(6912, 0xAA)));
    dialogs.messages.clear();
    EXPECT_TRUE(form.SaveFile((folder / "out.tzx").string()));
    EXPECT_TRUE(dialogs.messages.empty());
    std::filesystem::remove_all(folder);
}

TEST(FileListFormProgramTools, ProgramHeaderAndEmptyProgramBlock) {
    TScriptedDialogs dialogs;
    Tfilelistform form(dialogs);
    TFileListHost host;
    host.isCompatible = [](int kind, const std::vector<uint8_t>*, int) {
        return kind == KindProgramData;
    };
    host.loadIntoEditor = [](const std::vector<uint8_t>&) { return true; };
    form.Configure(ProgramTools, host);
    form.show();
    EXPECT_TRUE(form.findChild<QToolButton*>("createprogramheaderbutton")->isVisible());
    EXPECT_FALSE(form.findChild<QToolButton*>("createscreensheaderbutton")->isVisible());
    dialogs.inputs = {"prog"};
    form.findChild<QToolButton*>("createprogramheaderbutton")->click();
    form.findChild<QToolButton*>("createprogramblockbutton")->click();
    TSpectrumFile& file = form.File();
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "PROGR \"prog\"");
    EXPECT_EQ(file.BlockField(0, RecordInfo), "Prog:0;  Vars:0");
    const std::vector<uint8_t>& header = *file.GetBlockData(0);
    EXPECT_EQ(header[0], 0);
    EXPECT_EQ(header[13] | (header[14] << 8), 32768);
    EXPECT_EQ(file.GetBlockKind(1), KindProgramData);
    EXPECT_EQ(form.EditedIndex(), 1);
}
