// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QMenu;

namespace platform {

class CloseRequestFilter;

// A fixed-size main window measured in twips. Load runs once before the
// window is first shown; Unload runs exactly once however the window closes.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FormWindow(QWidget* parent = nullptr);
    ~FormWindow() override;

    // The outer top and left edges, frame included, in twips.
    [[nodiscard]] float top() const;
    [[nodiscard]] float left() const;
    void setTop(float twips);
    void setLeft(float twips);

    // The height of the client area below the menu bar, in twips. Frames
    // differ between systems, so the client area is what keeps its size.
    void setClientSize(int widthTwips, int heightTwips);
    [[nodiscard]] int clientHeightTwips() const { return m_clientHeight; }

    // The menu bar by keyboard as on Windows: F10, like a lone Alt, highlights
    // this menu's title without opening it; Down, Return or Space then open
    // it with its first item highlighted. Escape, from the open menu or the
    // highlighted title, gives the focus back to the control that had it.
    void setKeyboardMenu(QMenu* menu);

    // Runs Unload unless it has run already. Closing, the end of the
    // desktop session and termination signals all come here.
    void unloadOnce();
    [[nodiscard]] bool unloaded() const { return m_unloaded; }

    // Marks a long run of steps that processes events meanwhile (a series
    // under its window-modal progress). A request to close the window during
    // the run, by its close button, the window manager or a termination
    // signal, does not close it at once: it is kept, the run asks
    // closeRequested() before each step and stops, and closeIfRequested()
    // closes the window once the handler that ran it has ended.
    class LongRun {
    public:
        explicit LongRun(FormWindow& window);
        ~LongRun();
        LongRun(const LongRun&) = delete;
        LongRun& operator=(const LongRun&) = delete;

    private:
        FormWindow& m_window;
    };
    [[nodiscard]] bool closeRequested() const { return m_closeRequested; }
    void closeIfRequested();

protected:
    virtual void Unload() = 0;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySize();
    void highlightMenuBar();

    int m_clientWidth = 0;
    int m_clientHeight = 0;
    bool m_unloaded = false;
    QPointer<QMenu> m_keyboardMenu;
    QPointer<QWidget> m_focusBeforeMenu;
    QMetaObject::Connection m_focusWatch;
    int m_longRuns = 0;
    bool m_closeRequested = false;
    std::unique_ptr<CloseRequestFilter> m_closeRequests;
};

} // namespace platform
