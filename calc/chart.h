// A line chart of a table as an SVG document that a browser shows: the row
// values on x, one line per column, the axes labelled with their
// quantities, and a legend of the columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ChartSeries {
    std::string name;                     // UTF-8
    std::vector<std::optional<double>> y; // one per x; nothing leaves a gap
};

struct ChartData {
    std::string title; // UTF-8
    std::string xLabel;
    std::string yLabel;
    std::string legendTitle;
    std::vector<double> x;
    std::vector<ChartSeries> series;
};

// LineChart: the SVG text, UTF-8. Points whose x or y is not finite are left
// out.
std::string LineChart(const ChartData& data);
