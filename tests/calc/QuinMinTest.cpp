#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/Quin_MIN.h"
#include "support/core/ClipStr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double Degree = std::numbers::pi / 180;

int Evaluations = 0;
std::vector<double> Evaluated;

// Falls with slope 1 to its least value 0 at x = 1 and rises with slope 3 beyond: the parabola
// through the first three points (0, 1, 2) has its vertex at 0.75, worse than the point x = 1.
double Kinked(double x)
{
    ++Evaluations;
    Evaluated.push_back(x);
    return x < 1 ? 1 - x : 3 * (x - 1);
}

double Constant(double) { return 4; }
double Linear(double x) { return x; }

class QuinMinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        Evaluations = 0;
        Evaluated.clear();
    }
    void TearDown() override { QuinMinTraceBox = nullptr; }

    std::vector<std::string> boxes;

    double Traced(double target, double h)
    {
        QuinMinTraceBox = [this](const std::string& text) { boxes.push_back(text); };
        Pair.InvTarget = target;
        return QuinMin(InvResidual, 1, 1000, 0.0, h, 1.0e-9);
    }

    // Every pass that goes on shows one "Итерация" box; the stopping pass shows none.
    int Passes() const
    {
        int n = 1;
        for (const std::string& text : boxes)
            n += text.starts_with("Итерация") ? 1 : 0;
        return n;
    }
};

TEST_F(QuinMinTest, InverseInvoluteOfTwentyDegrees)
{
    for (double h : {0.5, 2.0}) {
        EXPECT_NEAR(InverseInvolute(Inv(20 * Degree), h), 20 * Degree, 1e-7) << h;
        EXPECT_EQ(Pair.InvTarget, Inv(20 * Degree));
    }
}

// Measured: 26 to 55 passes for H = 0.5 and H = 2.0 over every whole degree from 10 to 45.
TEST_F(QuinMinTest, InverseInvoluteOverThePracticalAngles)
{
    for (double h : {0.5, 2.0})
        for (int degrees = 10; degrees <= 45; ++degrees) {
            const double expected = degrees * Degree;
            boxes.clear();
            const double angle = Traced(Inv(expected), h);
            EXPECT_NEAR(angle, expected, 1e-7) << degrees << "° H " << h;
            EXPECT_GE(Passes(), 25) << degrees << "° H " << h;
            EXPECT_LE(Passes(), 60) << degrees << "° H " << h;
            // The trace changes nothing of the search.
            EXPECT_EQ(angle, QuinMin(InvResidual, 0, 1000, 0.0, h, 1.0e-9));
        }
}

// The root of tan α − α = t in long double precision, by bisection (independent of the solve).
long double RootOfInvolute(long double t)
{
    long double lo = 0, hi = std::numbers::pi_v<long double> / 2;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        (std::tan(mid) - mid < t ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The minimiser stops on its points, up to 3e-3 rad from the root, on another branch of the
// involute (55.0245° and 66.2859° with H 2.0: radians off) or at 0 (0.5° with H 2.0); every
// solve ends on the root itself. A negative target has the mirror root.
TEST_F(QuinMinTest, InverseInvoluteEndsOnTheRoot)
{
    for (double degrees : {44.5344, 50.13, 55.02, 66.29, 1.0, 55.0245, 66.2859, 0.5, 20.0, 80.0})
        for (double h : {0.5, 2.0})
            for (double sign : {1.0, -1.0}) {
                const double target = sign * Inv(degrees * Degree);
                const long double root = sign * RootOfInvolute(std::fabs(target));
                const double angle = InverseInvolute(target, h);
                EXPECT_LE(std::fabs((angle - root) / root), 1e-14) << degrees << "° H " << h << " sign " << sign;
                EXPECT_EQ(Pair.InvTarget, target);
            }
    EXPECT_EQ(InverseInvolute(0, 2.0), 0);
}

TEST_F(QuinMinTest, TraceShowsThePassCountAndTheFourPoints)
{
    Traced(Inv(20 * Degree), 0.5);
    ASSERT_GE(boxes.size(), 5u);
    ASSERT_EQ(boxes.size() % 5, 0u);
    EXPECT_EQ(boxes[0], "Итерация      1");
    EXPECT_EQ(boxes[5], "Итерация      2");
    const std::regex point(R"(X\[([1-4])\] = ( *-?\d+\.\d{6}) F = ( *-?\d+\.\d{6}))");
    for (int i = 1; i <= 4; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(boxes[std::size_t(i)], m, point)) << boxes[std::size_t(i)];
        EXPECT_EQ(m[1].str(), std::to_string(i));
        EXPECT_EQ(m[2].length(), 9) << boxes[std::size_t(i)];
        EXPECT_EQ(m[3].length(), 9) << boxes[std::size_t(i)];
    }
    // The values are sorted, best first.
    auto value = [this](int i) { return StrToFloatVal(boxes[std::size_t(i)].substr(boxes[std::size_t(i)].find("F = ") + 4)); };
    EXPECT_LE(value(1), value(2));
    EXPECT_LE(value(2), value(3));
}

TEST_F(QuinMinTest, NoTraceWithoutTraceOne)
{
    QuinMinTraceBox = [this](const std::string& text) { boxes.push_back(text); };
    Pair.InvTarget = Inv(20 * Degree);
    QuinMin(InvResidual, 0, 1000, 0.0, 0.5, 1.0e-9);
    QuinMin(InvResidual, 2, 1000, 0.0, 0.5, 1.0e-9);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuinMinTest, OnePassReturnsTheBestStartingPoint)
{
    // Start points 0, 1, 2 (values 1, 0, 3) and the vertex 0.75 (value 0.25).
    EXPECT_EQ(QuinMin(Kinked, 0, 1, 0.0, 1.0, 1e-9), 1.0);
    // Four evaluations to start, two when the best point is chosen.
    EXPECT_EQ(Evaluations, 6);
}

TEST_F(QuinMinTest, EvaluationsPerPass)
{
    // A further pass: one at the new vertex, two at the choice (no re-bracketing in pass 1).
    QuinMin(Kinked, 0, 2, 0.0, 1.0, 1e-9);
    EXPECT_EQ(Evaluations, 9);
}

// Where the search evaluates Kinked, pass by pass. Pass 1 keeps the bracket: points 2 (0.75)
// and 3 (0) lie left of point 1 (1), the vertex 2 right of it, so 2 replaces 0 (else the next
// parabola would be a straight line). From pass 2 on point 1 does not improve: each pass
// brackets it anew at ±0.1·H, and H is halved only after the second bracketing at the same
// point has been made with the H it had.
TEST_F(QuinMinTest, KeepsTheBracketAndBracketsAnewWithHalvedSteps)
{
    EXPECT_EQ(QuinMin(Kinked, 0, 5, 0.0, 1.0, 1e-9), 1.0);
    struct Step {
        std::size_t at;
        double x;
    };
    for (const Step& s : {Step{0, 0}, Step{1, 1}, Step{2, 2}, Step{3, 0.75},     // start
                          Step{4, 1}, Step{5, 1}, Step{6, 1.03125},              // pass 1
                          Step{7, 1}, Step{8, 1}, Step{9, 0.91015625},           // pass 2
                          Step{10, 1.1}, Step{11, 0.9}, Step{12, 1}, Step{13, 1},
                          Step{14, 1}, Step{15, 1}, Step{17, 1.1}, Step{18, 0.9}, // pass 3
                          Step{19, 1}, Step{20, 1},
                          Step{21, 1}, Step{22, 1}, Step{24, 1.05}, Step{25, 0.95}, // pass 4
                          Step{26, 1}, Step{27, 1},
                          Step{28, 1}, Step{29, 1}})                             // pass 5 stops
    {
        ASSERT_LT(s.at, Evaluated.size());
        EXPECT_DOUBLE_EQ(Evaluated[s.at], s.x) << "evaluation " << s.at;
    }
    EXPECT_EQ(Evaluated.size(), 30u);
}

TEST_F(QuinMinTest, NoVertexStopsAtTheStart)
{
    // Values on one straight line give no parabola: the search stops and returns X0.
    EXPECT_EQ(QuinMin(Constant, 0, 1000, 0.25, 0.5, 1e-9), 0.25);
    EXPECT_EQ(QuinMin(Linear, 0, 1000, 0.0, 1.0, 1e-9), 0.0);
}

} // namespace
