// Resizing: nearest neighbour, bicubic B-spline, area averaging and bilinear, each its own
// step on a result that Resample has made with the source's depth and palette.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imagelib/core/px_interpolation_kernels.h"
#include "imagelib/px_image.h"

namespace {

constexpr int kNearest = 1;
constexpr int kBicubic = 2;
constexpr std::int64_t kThousandths = 1000;

DWORD Percent(LONG done, LONG total) {
    return static_cast<DWORD>(static_cast<std::int64_t>(done) * 100 / total);
}

// Source index of each result index for nearest-neighbour sampling.
std::vector<LONG> NearestIndices(LONG newSize, double scale, LONG limit) {
    std::vector<LONG> indices(static_cast<std::size_t>(newSize));
    for (LONG j = 0; j < newSize; ++j)
        indices[j] = std::min(static_cast<LONG>(j * scale), limit - 1);
    return indices;
}

struct CubicTaps {
    LONG index[4];
    double weight[4];
};

std::vector<CubicTaps> BicubicTaps(LONG newSize, double scale, LONG limit) {
    std::vector<CubicTaps> taps(static_cast<std::size_t>(newSize));
    for (LONG j = 0; j < newSize; ++j) {
        const double f = j * scale - 0.5;
        const double base = std::floor(f);
        const double d = f - base;
        for (int m = -1; m <= 2; ++m) {
            const LONG at = static_cast<LONG>(base) + m;
            taps[j].index[m + 1] = std::clamp<LONG>(at, 0, limit - 1);
            taps[j].weight[m + 1] = PxInterpolationKernel(3, m - d);
        }
    }
    return taps;
}

struct LinearTap {
    LONG index;
    LONG next;
    double fraction;
};

std::vector<LinearTap> BilinearTaps(LONG newSize, double scale, LONG limit) {
    std::vector<LinearTap> taps(static_cast<std::size_t>(newSize));
    for (LONG j = 0; j < newSize; ++j) {
        const double f = j * scale;
        const LONG index = std::min(static_cast<LONG>(f), limit - 1);
        taps[j] = {index, std::min(index + 1, limit - 1), f - index};
    }
    return taps;
}

BYTE Truncated(double value) {
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255 : static_cast<BYTE>(value);
}

// What every mode works from. The steps return false when the source's cancel flag stops them.
struct ResampleJob {
    const PxImage& source;
    PxImage& result;
    LONG width; // of the source
    LONG height;
    LONG newWidth;
    LONG newHeight;
    double sx; // source pixels per result pixel
    double sy;
    bool palette;
};

bool ResampleNearest(const ResampleJob& job) {
    const PxImage& source = job.source;
    PxImage& result = job.result;
    const LONG newWidth = job.newWidth;
    const std::vector<LONG> columns = NearestIndices(job.newWidth, job.sx, job.width);
    for (LONG i = 0; i < job.newHeight; ++i) {
        if (source.GetCancel())
            return false;
        result.SetProgress(Percent(i, job.newHeight));
        const LONG row = std::min(static_cast<LONG>(i * job.sy), job.height - 1);
        const BYTE* from = source.GetBits(static_cast<DWORD>(row));
        BYTE* to = result.GetBits(static_cast<DWORD>(i));
        if (job.palette) {
            for (LONG j = 0; j < newWidth; ++j)
                result.SetPixelIndex(j, i, source.GetPixelIndexUnchecked(columns[j], row));
            continue;
        }
        for (LONG j = 0; j < newWidth; ++j) {
            const BYTE* p = from + 3 * columns[j];
            to[3 * j] = p[0];
            to[3 * j + 1] = p[1];
            to[3 * j + 2] = p[2];
        }
    }
    return true;
}

// The bicubic kernel is separable: the four source rows of a result row are blended first, into
// one row of B-G-R sums, and the columns of that row then.
void BlendCubicRows(const ResampleJob& job, const CubicTaps& rt, std::vector<double>& blendedRow) {
    const PxImage& source = job.source;
    if (job.palette) {
        for (LONG x = 0; x < job.width; ++x) {
            double blue = 0, green = 0, red = 0;
            for (int n = 0; n < 4; ++n) {
                const PxRgbQuad c = source.GetPixelColorUnchecked(x, rt.index[n]);
                blue += rt.weight[n] * c.rgbBlue;
                green += rt.weight[n] * c.rgbGreen;
                red += rt.weight[n] * c.rgbRed;
            }
            blendedRow[3 * x] = blue;
            blendedRow[3 * x + 1] = green;
            blendedRow[3 * x + 2] = red;
        }
        return;
    }
    const BYTE* r0 = source.GetBits(static_cast<DWORD>(rt.index[0]));
    const BYTE* r1 = source.GetBits(static_cast<DWORD>(rt.index[1]));
    const BYTE* r2 = source.GetBits(static_cast<DWORD>(rt.index[2]));
    const BYTE* r3 = source.GetBits(static_cast<DWORD>(rt.index[3]));
    const double w0 = rt.weight[0], w1 = rt.weight[1], w2 = rt.weight[2], w3 = rt.weight[3];
    const std::size_t bytes = static_cast<std::size_t>(job.width) * 3;
    for (std::size_t k = 0; k < bytes; ++k)
        blendedRow[k] = w0 * r0[k] + w1 * r1[k] + w2 * r2[k] + w3 * r3[k];
}

void BlendCubicColumns(const ResampleJob& job, LONG i, const std::vector<CubicTaps>& columns,
                       const std::vector<double>& blendedRow) {
    PxImage& result = job.result;
    const LONG newWidth = job.newWidth;
    BYTE* to = result.GetBits(static_cast<DWORD>(i));
    for (LONG j = 0; j < newWidth; ++j) {
        const CubicTaps& ct = columns[j];
        double blue = 0, green = 0, red = 0;
        for (int m = 0; m < 4; ++m) {
            const double* p = &blendedRow[3 * static_cast<std::size_t>(ct.index[m])];
            blue += ct.weight[m] * p[0];
            green += ct.weight[m] * p[1];
            red += ct.weight[m] * p[2];
        }
        if (job.palette) {
            result.SetPixelColorRef(j, i, RGB(Truncated(red), Truncated(green), Truncated(blue)));
            continue;
        }
        to[3 * j] = Truncated(blue);
        to[3 * j + 1] = Truncated(green);
        to[3 * j + 2] = Truncated(red);
    }
}

bool ResampleBicubic(const ResampleJob& job) {
    const std::vector<CubicTaps> columns = BicubicTaps(job.newWidth, job.sx, job.width);
    const std::vector<CubicTaps> rows = BicubicTaps(job.newHeight, job.sy, job.height);
    std::vector<double> blendedRow(static_cast<std::size_t>(job.width) * 3);
    for (LONG i = 0; i < job.newHeight; ++i) {
        if (job.source.GetCancel())
            return false;
        job.result.SetProgress(Percent(i, job.newHeight));
        BlendCubicRows(job, rows[i], blendedRow);
        BlendCubicColumns(job, i, columns, blendedRow);
    }
    return true;
}

// Area averaging: each source pixel adds its value, in thousandths of its area, to the one or
// two result columns and rows that it overlaps. Weights are kept in millionths (column
// thousandths x row thousandths), so the sums are divided once per result pixel.
class AreaAverager {
public:
    explicit AreaAverager(const ResampleJob& job)
        : m_job(job), m_spans(ColumnSpans(job)),
          m_divisor(std::max<std::int64_t>(
              static_cast<std::int64_t>(job.sy * job.sx * kThousandths) * kThousandths, 1)),
          m_reciprocal(1.0 / static_cast<double>(m_divisor)),
          m_current((static_cast<std::size_t>(job.newWidth) + 1) * 3, 0),
          m_next(m_current.size(), 0) {}

    bool Run() {
        const PxImage& source = m_job.source;
        LONG v = 0;
        double rowBoundary = m_job.sy - 1.0;
        for (LONG y = 0; y < m_job.height && v < m_job.newHeight; ++y) {
            if (source.GetCancel())
                return false;
            m_job.result.SetProgress(Percent(y, m_job.height));
            const BYTE* from = source.GetBits(static_cast<DWORD>(y));
            if (y < rowBoundary) {
                Accumulate(m_current, from, kThousandths);
                continue;
            }
            const std::int64_t rowCarry =
                static_cast<std::int64_t>((y - rowBoundary) * kThousandths);
            rowBoundary += m_job.sy;
            Accumulate(m_current, from, kThousandths - rowCarry);
            if (rowCarry)
                Accumulate(m_next, from, rowCarry);
            EmitRow(v++);
            m_current.swap(m_next);
            std::fill(m_next.begin(), m_next.end(), 0);
        }
        if (v < m_job.newHeight)
            EmitRow(v);
        // Rows that rounding left without any source row repeat the last one written.
        PxImage& result = m_job.result;
        for (LONG row = v + 1; row < m_job.newHeight; ++row)
            std::memcpy(result.GetBits(static_cast<DWORD>(row)),
                        result.GetBits(static_cast<DWORD>(v)), result.GetRowStride());
        return true;
    }

private:
    // Per result column: the source columns that lie wholly inside it, then the column that
    // straddles its right boundary and the thousandths of it that go on.
    struct ColumnSpan {
        LONG first = 0;
        LONG whole = 0; // end of the wholly covered columns
        LONG split = -1;
        std::int64_t carry = 0;
    };

    static std::vector<ColumnSpan> ColumnSpans(const ResampleJob& job) {
        std::vector<ColumnSpan> spans(static_cast<std::size_t>(job.newWidth));
        LONG u = 0;
        double boundary = job.sx - 1.0;
        for (LONG x = 0; x < job.width; ++x) {
            ColumnSpan& span = spans[u];
            if (x < boundary) {
                span.whole = x + 1;
                continue;
            }
            span.split = x;
            span.carry = static_cast<std::int64_t>((x - boundary) * kThousandths);
            boundary += job.sx;
            if (u + 1 == job.newWidth) // rounding: the rest stays in the last column
                boundary = static_cast<double>(job.width) + 1.0;
            else
                spans[++u] = ColumnSpan{x + 1, x + 1, -1, 0};
        }
        return spans;
    }

    void Accumulate(std::vector<std::int64_t>& into, const BYTE* from,
                    std::int64_t rowWeight) const {
        std::int64_t* at = into.data();
        const std::int64_t whole = kThousandths * rowWeight;
        for (const ColumnSpan& span : m_spans) {
            std::int64_t b = 0, g = 0, r = 0;
            for (LONG x = span.first; x < span.whole; ++x) {
                b += from[3 * x];
                g += from[3 * x + 1];
                r += from[3 * x + 2];
            }
            at[0] += b * whole;
            at[1] += g * whole;
            at[2] += r * whole;
            if (span.split >= 0) {
                const BYTE* p = from + 3 * span.split;
                const std::int64_t keep = (kThousandths - span.carry) * rowWeight;
                const std::int64_t on = span.carry * rowWeight;
                at[0] += p[0] * keep;
                at[1] += p[1] * keep;
                at[2] += p[2] * keep;
                at[3] += p[0] * on;
                at[4] += p[1] * on;
                at[5] += p[2] * on;
            }
            at += 3;
        }
    }

    // Integer division of every sum by one divisor, through its reciprocal and an exact
    // correction step.
    void EmitRow(LONG row) const {
        BYTE* to = m_job.result.GetBits(static_cast<DWORD>(row));
        const std::int64_t* sums = m_current.data();
        const std::int64_t divisor = m_divisor;
        const double reciprocal = m_reciprocal;
        const std::size_t count = static_cast<std::size_t>(m_job.newWidth) * 3;
        for (std::size_t k = 0; k < count; ++k) {
            const std::int64_t sum = sums[k];
            std::int64_t q = static_cast<std::int64_t>(static_cast<double>(sum) * reciprocal);
            if (q * divisor > sum)
                --q;
            else if ((q + 1) * divisor <= sum)
                ++q;
            to[k] = static_cast<BYTE>(std::clamp<std::int64_t>(q, 0, 255));
        }
    }

    const ResampleJob& m_job;
    const std::vector<ColumnSpan> m_spans;
    const std::int64_t m_divisor;
    const double m_reciprocal;
    std::vector<std::int64_t> m_current;
    std::vector<std::int64_t> m_next;
};

void BilinearRow(const ResampleJob& job, LONG i, const LinearTap& rt,
                 const std::vector<LinearTap>& columns) {
    const LONG newWidth = job.newWidth;
    const double dy = rt.fraction;
    const BYTE* r0 = job.source.GetBits(static_cast<DWORD>(rt.index));
    const BYTE* r1 = job.source.GetBits(static_cast<DWORD>(rt.next));
    BYTE* to = job.result.GetBits(static_cast<DWORD>(i));
    for (LONG j = 0; j < newWidth; ++j) {
        const LinearTap& ct = columns[j];
        const double dx = ct.fraction;
        const std::size_t a = 3 * static_cast<std::size_t>(ct.index);
        const std::size_t b = 3 * static_cast<std::size_t>(ct.next);
        for (int k = 0; k < 3; ++k)
            to[3 * j + k] = Truncated(((1 - dy) * r0[a + k] + dy * r1[a + k]) * (1 - dx) +
                                      ((1 - dy) * r0[b + k] + dy * r1[b + k]) * dx);
    }
}

void BilinearPaletteRow(const ResampleJob& job, LONG i, const LinearTap& rt,
                        const std::vector<LinearTap>& columns) {
    const LONG newWidth = job.newWidth;
    const double dy = rt.fraction;
    for (LONG j = 0; j < newWidth; ++j) {
        const LinearTap& ct = columns[j];
        const double dx = ct.fraction;
        const PxRgbQuad c00 = job.source.GetPixelColorUnchecked(ct.index, rt.index);
        const PxRgbQuad c01 = job.source.GetPixelColorUnchecked(ct.index, rt.next);
        const PxRgbQuad c10 = job.source.GetPixelColorUnchecked(ct.next, rt.index);
        const PxRgbQuad c11 = job.source.GetPixelColorUnchecked(ct.next, rt.next);
        const auto mix = [&](BYTE PxRgbQuad::*channel) {
            return Truncated(((1 - dy) * (c00.*channel) + dy * (c01.*channel)) * (1 - dx) +
                             ((1 - dy) * (c10.*channel) + dy * (c11.*channel)) * dx);
        };
        const BYTE blue = mix(&PxRgbQuad::rgbBlue);
        const BYTE green = mix(&PxRgbQuad::rgbGreen);
        const BYTE red = mix(&PxRgbQuad::rgbRed);
        job.result.SetPixelColorRef(j, i, RGB(red, green, blue));
    }
}

bool ResampleBilinear(const ResampleJob& job) {
    const std::vector<LinearTap> columns = BilinearTaps(job.newWidth, job.sx, job.width);
    const std::vector<LinearTap> rows = BilinearTaps(job.newHeight, job.sy, job.height);
    for (LONG i = 0; i < job.newHeight; ++i) {
        if (job.source.GetCancel())
            return false;
        job.result.SetProgress(Percent(i, job.newHeight));
        if (job.palette)
            BilinearPaletteRow(job, i, rows[i], columns);
        else
            BilinearRow(job, i, rows[i], columns);
    }
    return true;
}

bool ResamplePixels(const ResampleJob& job, int mode) {
    if (mode == kNearest)
        return ResampleNearest(job);
    if (mode == kBicubic)
        return ResampleBicubic(job);
    // Area averaging serves 24-bit pictures that shrink both ways; the rest is bilinear.
    if (job.newWidth < job.width && job.newHeight < job.height &&
        job.source.GetBitsPerPixel() == 24)
        return AreaAverager(job).Run();
    return ResampleBilinear(job);
}

// The alpha plane follows by nearest neighbour, whatever the mode.
bool ResampleAlpha(const ResampleJob& job) {
    if (!job.result.AlphaCreate())
        return false;
    const LONG newWidth = job.newWidth;
    const std::vector<LONG> columns = NearestIndices(newWidth, job.sx, job.width);
    for (LONG i = 0; i < job.newHeight; ++i) {
        const LONG row = std::min(static_cast<LONG>(i * job.sy), job.height - 1);
        const BYTE* from = job.source.AlphaGetPointer(0, row);
        BYTE* to = job.result.AlphaGetPointer(0, i);
        for (LONG j = 0; j < newWidth; ++j)
            to[j] = from[columns[j]];
    }
    return true;
}

} // namespace

bool PxImage::Resample(LONG newWidth, LONG newHeight, int mode, PxImage* output) {
    if (!m_dib || newWidth <= 0 || newHeight <= 0)
        return false;
    if (output == this)
        output = nullptr;
    const LONG width = m_head.biWidth;
    const LONG height = m_head.biHeight;
    if (newWidth == width && newHeight == height) {
        if (output)
            return output->Copy(*this);
        return true;
    }

    PxImage result;
    result.CopyInfo(*this);
    if (!result.Create(newWidth, newHeight, m_head.biBitCount, m_info.format))
        return false;
    result.CopyPalette(*this);
    const ResampleJob job{*this,
                          result,
                          width,
                          height,
                          newWidth,
                          newHeight,
                          static_cast<double>(width) / newWidth,
                          static_cast<double>(height) / newHeight,
                          HasPalette()};
    if (!ResamplePixels(job, mode))
        return false;
    if (m_alpha && !ResampleAlpha(job))
        return false;
    result.SetProgress(100);
    return (output ? *output : *this).Transfer(result);
}
