// SPDX-License-Identifier: MIT
// A window that offers its text for drag and drop, as a text editor or a
// browser does: the end-to-end test drops from it onto the program.
//   e2e_text_source TEXT

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

namespace {

class TextSource final : public QLabel {
public:
    explicit TextSource(const QString& text)
        : QLabel(text)
    {
        setWindowTitle(QStringLiteral("e2e text source"));
        setAlignment(Qt::AlignCenter);
        setMinimumSize(160, 60);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setText(text());
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QPoint m_pressedAt;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    TextSource source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return QApplication::exec();
}
