// SPDX-License-Identifier: MIT
// A stand-in for a file manager in the end-to-end test: a small window that
// drags the paths given on its command line as file URLs (and as text, as
// file managers do) as soon as a mouse button goes down in it, prints the
// action the drop ended with, and quits a little later: the drop target
// fetches the dragged data from it after the drag has ended.
//   e2e_drag_source PATH...

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QStringList paths)
        : m_paths(std::move(paths))
    {
        setWindowTitle(QStringLiteral("e2e drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : std::as_const(m_paths))
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        data->setText(m_paths.join(u'\n'));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        const char* name = action == Qt::LinkAction   ? "link"
                           : action == Qt::CopyAction ? "copy"
                           : action == Qt::MoveAction ? "move"
                                                      : "none";
        std::printf("%s\n", name);
        std::fflush(stdout);
        QTimer::singleShot(2000, qApp, &QCoreApplication::quit);
    }

private:
    QStringList m_paths;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DragSource source(QApplication::arguments().mid(1));
    source.show();
    return QApplication::exec();
}
