// Prints the results of the number text and the calculations for a fixed,
// generated set of inputs, one line each, as texts and bit patterns. The
// native build and the Windows builds must print the same lines: the test
// script compares them. Only + − × ÷ paths are printed: the exponential and
// the logarithm come from each platform's own C library.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engset/engset.h"
#include "erlanga/elementary.h"
#include "erlanga/erlanga.h"
#include "erlangb/erlangb.h"
#include "erlangc/erlangc.h"
#include "erlangc/erlangc_search.h"
#include "exterlangb/exterlangb.h"
#include "numtext/exact_text.h"
#include "numtext/numtext.h"

using namespace erlangb;
using namespace exterlangb;
using namespace erlangc;

namespace {

// A small generator of our own: the same numbers on every platform.
struct Generator {
    // The state must never be zero: each shift and exclusive-or maps zero to zero, so a zero seed
    // would yield zeros for ever. From a non-zero state the steps never reach zero, because each
    // of them can be undone.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    std::uint64_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1, so n must be above zero. The remainder is taken unsigned, before the cast,
    // so it cannot be negative.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

std::string Bits(double v)
{
    // Sixteen hex digits and the closing zero byte take 17 of the 24 bytes.
    char text[24];
    // Padding with zeros keeps every pattern 16 digits wide: 1.0 prints as 3ff0000000000000. Bits
    // also tell apart values that print alike, such as 0 and -0.
    std::snprintf(text, sizeof text, "%016" PRIx64, std::bit_cast<std::uint64_t>(v));
    return text;
}

// A typed-looking number text: digits, an optional point and fraction, an
// optional whole exponent, sometimes a sign or a blank in front.
std::string NumberLikeText(Generator& g)
{
    // The nine entries match Below(9). The empty start stands three times, so about a third of the
    // texts have no prefix; the doubled signs make texts that are not proper numbers.
    static const char* const starts[] = {"", "", "", "-", "+", " ", "\t", "--", "-+"};
    std::string s = starts[g.Below(9)];
    // Zero digits are possible here and in the fraction, so texts such as "", "-" and "." occur
    // too.
    int intDigits = g.Below(12);
    for (int i = 0; i < intDigits; ++i)
        s += static_cast<char>('0' + g.Below(10));
    if (g.Below(3) != 0) {
        s += '.';
        int fracDigits = g.Below(10);
        for (int i = 0; i < fracDigits; ++i)
            s += static_cast<char>('0' + g.Below(10));
    }
    if (g.Below(4) == 0) {
        s += g.Below(2) != 0 ? 'e' : 'E';
        if (g.Below(2) != 0)
            s += '-';
        s += std::to_string(g.Below(40));
    }
    return s;
}

// A double spread over many magnitudes, with exact halves and ties mixed in.
double SpreadValue(Generator& g)
{
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly; dividing by 2 to the
    // 53rd gives a value from 0 up to but not including 1.
    double mantissa = static_cast<double>(g.Next() >> 11) / 9007199254740992.0;
    // From -25 to 24, so at most one of the two loops below runs. They scale by repeated × and ÷
    // instead of a library power function, which could differ between platforms.
    int exponent = g.Below(50) - 25;
    double v = mantissa;
    for (int i = 0; i < exponent; ++i)
        v *= 10;
    for (int i = 0; i > exponent; --i)
        v /= 10;
    // About one value in eight is replaced by a count of eighths, such as 1/8 = 0.125, a true tie
    // when rounded to two decimals.
    if (g.Below(8) == 0)
        v = static_cast<double>(g.Below(100000)) / 8; // exact binary fractions
    return g.Below(10) == 0 ? -v : v;
}

} // namespace

int main()
{
    // The three generated loops draw from this one generator in turn, so one more draw anywhere
    // changes the inputs of all that follow.
    Generator g;

    for (int i = 0; i < 3000; ++i) {
        std::string text = NumberLikeText(g);
        std::printf("read [%s] %s %s %s\n", text.c_str(), Bits(NumberFromText(text)).c_str(),
                    Bits(ParseSignedNumber(text)).c_str(), Bits(ParseNumber(text)).c_str());
    }
    for (int i = 0; i < 3000; ++i) {
        double v = SpreadValue(g);
        std::printf("write %s %s %s %s %s\n", Bits(v).c_str(), NumberToText(v).c_str(),
                    FormatResult(v).c_str(), FormatInteger(v).c_str(),
                    Bits(RoundToInteger(v)).c_str());
    }

    static const double traffics[] = {0,  0.05, 0.1, 0.5,   1,    2.5,  7.3,
                                      10, 42.7, 100, 333.3, 1000, 12345};
    static const double targets[] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.2, 0.5, 0.9};
    for (double a : traffics) {
        // Many pairs have at least as much traffic as lines, such as 10 on 10, so the overloaded
        // side is compared as well.
        for (double n : {1.0, 2.5, 5.0, 10.0, 17.0, 60.0, 120.0, 1000.0}) {
            std::printf("erlangb %g %g %s\n", a, n, Bits(ErlangB(a, n)).c_str());
            std::printf("erlangc %g %g %s %s %s\n", a, n, Bits(ErlangC(a, n)).c_str(),
                        Bits(QueueLength(a, n)).c_str(), Bits(MeanWait(a, n, 180)).c_str());
        }
        for (double t : targets) {
            // The mean wait target is the only one scaled: 0.0001 to 0.9 become 0.01 to 90.
            std::printf("lines %g %g %s %s %s %s\n", a, t, Bits(LinesForBlocking(t, a)).c_str(),
                        Bits(LinesForWaitProbability(t, a)).c_str(),
                        Bits(LinesForQueueLength(t, a)).c_str(),
                        Bits(LinesForMeanWait(t * 100, a, 180)).c_str());
            std::printf("traffic %g %g %s %s\n", a, t, Bits(TrafficForBlocking(t, a)).c_str(),
                        Bits(TrafficForWaitProbability(t, a)).c_str());
        }
    }
    for (double a : {0.0, 0.5, 3.0, 10.0, 55.5}) {
        for (double r : {0.0, 0.3, 1.0}) {
            std::printf("extended %g %g %s %s %s\n", a, r, Bits(ExtendedErlangB(a, 12, r)).c_str(),
                        Bits(ExtendedLinesForBlocking(0.01, a, r)).c_str(),
                        Bits(ExtendedTrafficForBlocking(0.01, a, r)).c_str());
        }
    }
    for (int i = 0; i < 2000; ++i) {
        double v = SpreadValue(g);
        // A text that StrictNumber refuses prints as the bits of -1, so a refusal shows in the
        // comparison instead of ending the run.
        std::printf("exact %s %s %s %s %s\n", Bits(v).c_str(), ShortestText(v).c_str(),
                    Bits(StrictNumber(ShortestText(v), false).value_or(-1)).c_str(),
                    Bits(erlanga::Exp(v / 1e20)).c_str(), Bits(erlanga::Log1p(v)).c_str());
    }
    for (double a : {0.0, 0.7, 10.0, 95.5, 1000.0, 20000.0}) {
        for (double n : {1.0, 10.0, 100.0, 1032.0, 25000.0}) {
            // Infinity takes Evaluate to the case without abandonment.
            for (double patience :
                 {0.1, 30.0, 300.0, 1e6, std::numeric_limits<double>::infinity()}) {
                erlanga::Measures m = erlanga::Evaluate(a, n, 180, patience, 20);
                std::printf("erlanga %g %g %g %s %s %s %s %s %s %s %s %s %s %s\n", a, n, patience,
                            Bits(m.waitProbability).c_str(), Bits(m.abandonProbability).c_str(),
                            Bits(m.answeredWait).c_str(), Bits(m.meanWait).c_str(),
                            Bits(m.queue).c_str(), Bits(m.sl).c_str(), Bits(m.slAnswered).c_str(),
                            Bits(m.slWait).c_str(), Bits(m.slVirtual).c_str(),
                            Bits(m.slShortExcluded).c_str(), Bits(m.occupancy).c_str());
            }
        }
        erlanga::Targets goals;
        goals.sl = 0.8;
        goals.abandon = 0.05;
        std::printf("agents %g %s %s\n", a,
                    Bits(erlanga::AgentsFor(a, 180, 300, 20, goals)).c_str(),
                    Bits(erlanga::Scheduled(37, 0.3)).c_str());
    }
    // The grid includes more lines than sources, such as 40 lines for one source.
    for (double sources : {1.0, 4.0, 40.0, 1000.0}) {
        for (double lines : {0.0, 1.0, 2.0, 9.0, 40.0}) {
            engset::Congestion c = engset::Evaluate(sources, lines, 0.1);
            std::printf("engset %g %g %s %s %s %s %s\n", sources, lines, Bits(c.time).c_str(),
                        Bits(c.call).c_str(), Bits(c.traffic).c_str(), Bits(c.carried).c_str(),
                        Bits(engset::LinesForCallCongestion(0.01, sources, 0.1)).c_str());
        }
    }
    return 0;
}
