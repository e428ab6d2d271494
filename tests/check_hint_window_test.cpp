// The window's message for a run that got no answer points to the connection check.
#include "main_window_bench.h"

namespace z62::testing {
namespace {

TEST_F(MainWindowTest, ARunWithoutAnAnswerPointsToTheConnectionCheck) {
    ConnectRadio('B');
    radio->Radio().faults().silent = true;
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "无法连接\n通讯端口 > 检查连接… 可以查明原因。");

    // A port that does not open says its own cause and remedy instead.
    WithoutRadio(workspace);
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].indexOf("检查连接"), -1) << messages[1].toStdString();
}

}  // namespace
}  // namespace z62::testing
