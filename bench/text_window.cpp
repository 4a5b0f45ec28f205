// SPDX-License-Identifier: MIT
// A second baseline of bench_startup, to show what drawing Japanese text costs by itself: the
// bare window with a menu bar of four Japanese titles and fifteen list-like lines, both in the
// program's one fixed-pitch face at its size, at the main window's design size, with no code
// of the program. It reports its first flushed paint as the bare window does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "baseline_paint.h"

namespace {

QFont Font() {
    QFont f;
    f.setFamilies({QStringLiteral("IPAGothic")});
    f.setPixelSize(14);
    f.setFixedPitch(true);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(475, 298);
    window.menuBar()->setFont(Font());
    for (const char16_t* title : {u"ﾌｧｲﾙ(&F)", u"編集(&E)", u"通信(&C)", u"ヘルプ(&H)"}) {
        window.menuBar()->addMenu(QString::fromUtf16(title));
    }
    auto* lines = new QLabel(&window);
    lines->setFont(Font());
    lines->setText(
        QString::fromUtf16(u"青木 一郎         03-3201-1111\n石田 美咲         045-201-2222\n"
                           u"上野 健           06-6201-3333\n加藤 花子         03-3456-7890\n"
                           u"木村 拓也         011-222-4444\n具志堅 守         098-866-5555\n"
                           u"小林 さくら       052-201-6666\n佐藤 次郎         092-711-7777\n"
                           u"鈴木 一           022-211-8888\n瀬戸 内海         082-241-9999\n"
                           u"田中 太郎         03-3581-1212\n近松 門左         075-211-1313\n"
                           u"堤 真一           044-200-1414\n中村 愛           025-222-1616\n"
                           u"西田 光           076-231-1717"));
    window.setCentralWidget(lines);
    qomvar::bench::ReportFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
