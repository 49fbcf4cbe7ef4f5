// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Folders, files and links that tests set up on the disk, and what the
// directory list shows of them.

inline QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

inline QString withSeparator(const QString& path)
{
    return native(path) + QDir::separator();
}

inline void makeFolders(const QString& base, const QStringList& paths)
{
    for (const QString& path : paths)
        QVERIFY2(QDir(base).mkpath(path), qPrintable(base + u'/' + path));
}

// What a list shows, one text per row (a DirListBox; any list with a model
// of rows, so that tests without widgets can use the rest of this header).
template <typename List> QStringList rowTexts(const List& list)
{
    QStringList texts;
    const auto* model = list.listModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row).data().toString());
    return texts;
}

// Takes away every permission of a folder (letIn gives them back). Returns
// false where permissions do not keep the owner out, as for root.
[[nodiscard]] inline bool lockOut(const QString& path)
{
    QDir(path).mkdir(QStringLiteral("inside"));
    QFile::setPermissions(path, {});
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

inline void letIn(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Drag data that carries these items: URLs as they are, paths as local files.
inline QMimeData* urlsOf(const QStringList& items)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& item : items)
        urls.append(item.contains(u"://") ? QUrl(item) : QUrl::fromLocalFile(item));
    data->setUrls(urls);
    return data;
}

// A fresh folder with one of each entry a path can meet: the empty folders
// "folder", "empty" and "target", "full" with the file "content", "nested"
// with the folder "inner", the file "file", the link "link" to "target"
// and the link "dangling" to nothing. On Windows a link is a shortcut: a
// file that names its target.
struct Entries {
    QTemporaryDir dir;
    QDir root{dir.path()};

    Entries()
    {
        for (const char* folder : {"folder", "empty", "target", "full", "nested/inner"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        for (const char* name : {"full/content", "file"}) {
            QFile file(root.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(root.filePath(QStringLiteral("target")), root.filePath(QStringLiteral("link"))));
        QVERIFY(
            QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("dangling"))));
    }
    [[nodiscard]] QString path(const QString& name) const { return root.filePath(name); }
    // Every entry at the top, as the system lists them.
    [[nodiscard]] QStringList listed() const
    {
        return root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }
};
