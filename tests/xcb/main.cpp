// The window tests that need a real X server: the xcb platform, whatever QT_QPA_PLATFORM says
// (tools/test.sh runs them under Xvfb). Death tests re-run this program for each child
// ("threadsafe"), so that a child has an X connection of its own and shares none of the parent's
// threads or sockets.
//
//     xcb_tests --own-clipboard TEXT   puts TEXT on the clipboard and the primary selection and
//                                      keeps them until it is ended, as another program would

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int OwnClipboard(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString text = QString::fromUtf8(argv[2]);
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (argc == 3 && std::strcmp(argv[1], "--own-clipboard") == 0)
        return OwnClipboard(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
