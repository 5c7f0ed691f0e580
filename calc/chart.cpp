#include "calc/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Width = 820;
constexpr double Height = 520;
constexpr double Left = 80;
constexpr double Right = 190; // room for the legend
constexpr double Top = 50;
constexpr double Bottom = 70;
constexpr int WantedTicks = 6;

// A line colour per series, repeating after the last.
constexpr const char* Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                   "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

struct Axis {
    double low;
    double high;
    double step;
};

// An axis over [low, high] with round ticks: steps of 1, 2 or 5 times a
// power of ten.
Axis RoundAxis(double low, double high)
{
    if (!(high > low)) {
        double pad = std::fabs(low) > 0 ? std::fabs(low) * 0.5 : 1;
        low -= pad;
        high += pad;
    }
    double raw = (high - low) / WantedTicks;
    double power = std::pow(10, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

} // namespace

std::string LineChart(const ChartData& data)
{
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (std::size_t i = 0; i < data.x.size(); ++i) {
        if (!std::isfinite(data.x[i]))
            continue;
        for (const ChartSeries& s : data.series) {
            if (i < s.y.size() && s.y[i] && std::isfinite(*s.y[i])) {
                xMin = std::min(xMin, data.x[i]);
                xMax = std::max(xMax, data.x[i]);
                yMin = std::min(yMin, *s.y[i]);
                yMax = std::max(yMax, *s.y[i]);
            }
        }
    }
    if (!std::isfinite(xMin)) {
        xMin = yMin = 0;
        xMax = yMax = 1;
    }
    Axis xAxis = RoundAxis(xMin, xMax);
    Axis yAxis = RoundAxis(std::min(yMin, 0.0), yMax);
    const double plotW = Width - Left - Right;
    const double plotH = Height - Top - Bottom;
    auto px = [&](double x) { return Left + (x - xAxis.low) / (xAxis.high - xAxis.low) * plotW; };
    auto py = [&](double y) {
        return Top + plotH - (y - yAxis.low) / (yAxis.high - yAxis.low) * plotH;
    };

    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(Width) + "\" height=\"" +
           Number(Height) + "\" viewBox=\"0 0 " + Number(Width) + " " + Number(Height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Number(Width / 2) +
           "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">" + Escaped(data.title) +
           "</text>\n";

    // Grid, ticks and tick labels.
    for (double x = xAxis.low; x <= xAxis.high + xAxis.step / 2; x += xAxis.step) {
        std::string at = Number(px(x));
        svg += "<line x1=\"" + at + "\" y1=\"" + Number(Top) + "\" x2=\"" + at + "\" y2=\"" +
               Number(Top + plotH) + "\" stroke=\"#e0e0e0\"/>\n";
        svg += "<text x=\"" + at + "\" y=\"" + Number(Top + plotH + 18) +
               "\" text-anchor=\"middle\">" + Number(x) + "</text>\n";
    }
    for (double y = yAxis.low; y <= yAxis.high + yAxis.step / 2; y += yAxis.step) {
        std::string at = Number(py(y));
        svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + at + "\" x2=\"" + Number(Left + plotW) +
               "\" y2=\"" + at + "\" stroke=\"#e0e0e0\"/>\n";
        svg += "<text x=\"" + Number(Left - 6) + "\" y=\"" + Number(py(y) + 4) +
               "\" text-anchor=\"end\">" + Number(y) + "</text>\n";
    }
    svg += "<rect x=\"" + Number(Left) + "\" y=\"" + Number(Top) + "\" width=\"" + Number(plotW) +
           "\" height=\"" + Number(plotH) + "\" fill=\"none\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + Number(Left + plotW / 2) + "\" y=\"" + Number(Height - 20) +
           "\" text-anchor=\"middle\">" + Escaped(data.xLabel) + "</text>\n";
    svg += "<text transform=\"translate(20 " + Number(Top + plotH / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + Escaped(data.yLabel) + "</text>\n";

    // One line per series; a missing value breaks it.
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        const char* colour = Colours[s % std::size(Colours)];
        std::string points;
        auto flush = [&] {
            if (!points.empty())
                svg += "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" +
                       std::string(colour) + "\" points=\"" + points + "\"/>\n";
            points.clear();
        };
        for (std::size_t i = 0; i < data.x.size(); ++i) {
            const auto& y = i < data.series[s].y.size() ? data.series[s].y[i] : std::nullopt;
            if (!y || !std::isfinite(*y) || !std::isfinite(data.x[i])) {
                flush();
                continue;
            }
            points += Number(px(data.x[i])) + "," + Number(py(*y)) + " ";
        }
        flush();
        double ly = Top + 28 + 18 * static_cast<double>(s);
        svg += "<line x1=\"" + Number(Width - Right + 20) + "\" y1=\"" + Number(ly - 4) +
               "\" x2=\"" + Number(Width - Right + 44) + "\" y2=\"" + Number(ly - 4) +
               "\" stroke-width=\"2\" stroke=\"" + colour + "\"/>\n";
        svg += "<text x=\"" + Number(Width - Right + 50) + "\" y=\"" + Number(ly) + "\">" +
               Escaped(data.series[s].name) + "</text>\n";
    }
    svg += "<text x=\"" + Number(Width - Right + 20) + "\" y=\"" + Number(Top + 8) + "\">" +
           Escaped(data.legendTitle) + "</text>\n";
    svg += "</svg>\n";
    return svg;
}
