#include "engine/ordered_batches.h"

#include <algorithm>

void RowCost::Measured(std::size_t rows, double seconds)
{
    if (rows > 0)
        secondsPerRow_.store(seconds / static_cast<double>(rows));
}

std::size_t RowCost::BatchRowsNow() const
{
    double perRow = secondsPerRow_.load();
    if (perRow < 0)
        return FirstBatchRows;
    double rows = perRow > 0 ? BatchSeconds / perRow : static_cast<double>(BatchRows);
    return rows >= BatchRows ? BatchRows : std::max<std::size_t>(1, static_cast<std::size_t>(rows));
}
