// SPDX-License-Identifier: MIT
#pragma once

#include "platform/controls/window.h"

#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace creation {
struct CreationRequest;
class FolderListPlan;
class History;
struct ListOptions;
struct PlannedRun;
struct RunResult;
} // namespace creation

namespace platform {
class CheckBox;
class CommandButton;
class Desktop;
class DirListBox;
class DriveListBox;
class Failure;
class FolderDialog;
class FolderDrop;
class MenuItem;
class MessageBox;
class SeriesProgress;
class SortedListBox;
class TextBox;
class VolumeSource;
} // namespace platform
namespace platform::disk {
class LatestQuestion;
}

namespace app {

class ListDialogRunner;

// What the window reaches the outside world through. Tests put fakes here.
struct FormServices {
    platform::MessageBox& messages;
    platform::FolderDialog& folderDialog;
    const platform::VolumeSource& volumes;
    // The progress of long series; null for the window's own dialog.
    platform::SeriesProgress* progress = nullptr;
    // The desktop's file manager; null for the system's own.
    platform::Desktop* desktop = nullptr;
    // The list dialog and its file chooser; null for the real ones.
    ListDialogRunner* listDialogs = nullptr;
};

// The main window. Its handlers live in app/, one file per area of the
// window; each reads the controls, calls the logic of creation/ or
// destination/ and writes the controls back.
class Form1 final : public platform::FormWindow {
    Q_OBJECT
public:
    explicit Form1(FormServices services, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up, run once after the controls exist and before the first show.
    void Load();

    // Makes a folder the destination as a confirmed folder dialog does (the
    // dialog itself, a folder dropped on the window, the command line):
    // Text4 with the final separator, then the directory list and the drive
    // list. The folder is a full path in native form, a root with its final
    // separator. Throws platform::Failure when the folder cannot be listed.
    void applyChosenFolder(const QString& folder);

    // The folder of default.ini (--ini-folder); the working directory while
    // empty. Set before Load.
    void setPositionFolder(const QString& folder) { m_positionFolder = folder; }
    // No position file at all: the window opens where the system places it
    // and stores nothing when it closes. Set before Load.
    void forgoPositionFile() { m_keepsPosition = false; }

    [[nodiscard]] const QString& savedDrive() const { return SavedDrive; }
    [[nodiscard]] qint16 historyHidden() const { return HistoryHidden; }

    // Reports a failure that no handler trapped in a message box; the
    // window goes on.
    void reportFailure(const platform::Failure& failure);

protected:
    void Unload() override;

private:
    void buildControls();
    void buildMenu();
    void wireEvents();
    // Gives every field its label's text, and every button and list its
    // caption, as the name that screen readers announce.
    void applyAccessibleNames();
    // Runs a handler under the window's guard: a failure that the handler
    // does not trap is reported (reportFailure), and the window goes on.
    template <typename Handler> void guarded(Handler&& handler);

    // options_panel.cpp, history_panel.cpp, window_position.cpp
    void ApplyOptionsState();
    void m11_Click();
    void ToggleHistoryPanel();
    void ReadWindowPosition();
    void WriteWindowPosition();
    // create_command.cpp
    [[nodiscard]] creation::CreationRequest readCreationRequest() const;
    void CreateFolders();
    // Tells in the tooltip of Command1 and m10 what CreateFolders would do
    // with the fields as they stand; kept up to date as they change.
    void wireCreationPreview();
    void updateCreationPreview();
    void showCreationPreview(const QString& text);
    // Holds the preview back while a handler changes several things it
    // reads (the history, then Text1), and tells it once at the end.
    class PreviewHold {
    public:
        explicit PreviewHold(Form1& form);
        ~PreviewHold();
        PreviewHold(const PreviewHold&) = delete;
        PreviewHold& operator=(const PreviewHold&) = delete;

    private:
        Form1& m_form;
    };
    // Makes a planned run of folders (a single folder, a series, a list)
    // with the window's progress, close request and history.
    [[nodiscard]] creation::RunResult makeRun(const creation::PlannedRun& run);
    // quick_create.cpp
    void Text1_KeyPress(int code);
    void QuickCreate();
    // folder_removal.cpp: the history's entries removed with their folders
    void RemoveSelectedFolder();
    void undoHistorySeries();
    // history_menu.cpp
    void buildHistoryMenu();
    void openHistoryFolder();
    void copyHistoryPath();
    // list_command.cpp: the menu item m13 and a paste of several lines into
    // Text1 open the list dialog.
    void buildFolderList();
    [[nodiscard]] creation::ListOptions readListOptions() const;
    void openFolderList(const QString& lines);
    void makeFolderList(const creation::FolderListPlan& plan);
    // destination.cpp
    void FillDestinationFromDirectory();
    void Drive1_Change();
    void Command4_Click();

    FormServices m_services;
    std::unique_ptr<platform::SeriesProgress> m_ownProgress;
    std::unique_ptr<platform::Desktop> m_ownDesktop;
    std::unique_ptr<ListDialogRunner> m_ownListDialogs;
    platform::disk::LatestQuestion* m_previewQuestion = nullptr;

    QString SavedDrive;
    qint16 HistoryHidden = 0;
    QString m_positionFolder;
    bool m_keepsPosition = true;
    int m_previewHolds = 0;
    bool m_previewPending = false;

    QWidget* m_client = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::TextBox* Text3 = nullptr;
    platform::TextBox* Text4 = nullptr;
    platform::TextBox* Text5 = nullptr;
    platform::TextBox* Text6 = nullptr;
    platform::CheckBox* Check1 = nullptr;
    platform::CheckBox* Check3 = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::CommandButton* Command2 = nullptr;
    platform::CommandButton* Command3 = nullptr;
    platform::CommandButton* Command4 = nullptr;
    platform::SortedListBox* List1 = nullptr;
    creation::History* m_history = nullptr; // what List1 shows
    platform::DirListBox* Dir1 = nullptr;
    platform::DriveListBox* Drive1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QMenu* m1 = nullptr;
    platform::MenuItem* m10 = nullptr;
    platform::MenuItem* m11 = nullptr;
    platform::MenuItem* m12 = nullptr;

    // The history list's context menu, and folders dropped from a file
    // manager.
    QMenu* m_historyMenu = nullptr;
    QAction* m_openHistoryFolder = nullptr;
    QAction* m_copyHistoryPath = nullptr;
    QAction* m_undoHistorySeries = nullptr;
    platform::FolderDrop* m_folderDrop = nullptr;
    platform::MenuItem* m13 = nullptr; // 「一覧から作成...」
};

} // namespace app
