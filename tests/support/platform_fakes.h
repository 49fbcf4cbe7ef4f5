// SPDX-License-Identifier: MIT
#pragma once

#include "platform/services/desktop.h"
#include "platform/services/folder_dialog.h"
#include "platform/services/message_box.h"
#include "platform/system/volumes.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Scripted stand-ins for the platform's services, and a test's own current
// directory: what every layer's tests use.

// Records every message instead of showing a box.
class FakeMessageBox final : public platform::MessageBox {
public:
    struct Message {
        QString text;
        QString title;
        QString details; // empty for a plain message
    };
    void ShowMessage(const QString& text, const QString& title) override { record({text, title, {}}); }
    void showMessageWithDetails(const QString& text, const QString& title, const QString& details) override
    {
        record({text, title, details});
    }
    // Answers from the script; when it has run out, No, as the real box
    // does for Enter or Escape. The question is recorded like a message.
    bool askYesNo(const QString& text, const QString& title) override
    {
        questions.append({text, title, {}});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    [[nodiscard]] QStringList texts() const
    {
        QStringList result;
        for (const Message& m : shown)
            result.append(m.text);
        return result;
    }
    QList<Message> shown;
    QList<Message> questions;
    QList<bool> answers;
    // Runs while the "box" is open, as a nested handler would.
    std::function<void(const QString&)> onShow;

private:
    void record(const Message& message)
    {
        shown.append(message);
        if (onShow)
            onShow(message.text);
    }
};

// Answers the folder dialog from a script: each answer is a path, or the
// empty text for a cancel.
class FakeFolderDialog final : public platform::FolderDialog {
public:
    struct Request {
        WId owner;
        QString title;
    };
    std::optional<QString> chooseFolder(WId owner, const QString& title) override
    {
        asked.append({owner, title});
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }

    QStringList answers;
    QList<Request> asked;
};

// Presents a fixed set of volumes.
class FakeVolumeSource final : public platform::VolumeSource {
public:
    [[nodiscard]] QList<platform::Volume> volumes() const override { return list; }
    QList<platform::Volume> list{{QDir::rootPath(), {}}};
};

// Records the folders the desktop was asked to open, and opens none.
class FakeDesktop final : public platform::Desktop {
public:
    void openFolder(const QString& path) override { opened.append(path); }
    QStringList opened;
};

// A temporary folder made the current directory for a test's lifetime.
class TemporaryCurrentDir {
public:
    TemporaryCurrentDir()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~TemporaryCurrentDir() { QDir::setCurrent(m_previous); }
    TemporaryCurrentDir(const TemporaryCurrentDir&) = delete;
    TemporaryCurrentDir& operator=(const TemporaryCurrentDir&) = delete;

    [[nodiscard]] QString path() const { return m_dir.path(); }
    // The path with a final separator, as the destination field holds it.
    [[nodiscard]] QString destination() const
    {
        return QDir::toNativeSeparators(m_dir.path()) + QDir::separator();
    }
    [[nodiscard]] QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
