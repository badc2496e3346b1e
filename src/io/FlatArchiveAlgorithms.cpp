// The LZO variants an archive can name; the archive itself always uses the
// LZO1X-999 row with the safe LZO1X decompressor. Work memory sizes come from
// the library, so they fit this platform's dictionary width.
#include <lzo/lzo1.h>
#include <lzo/lzo1a.h>
#include <lzo/lzo1b.h>
#include <lzo/lzo1c.h>
#include <lzo/lzo1f.h>
#include <lzo/lzo1x.h>
#include <lzo/lzo1y.h>
#include <lzo/lzo1z.h>
#include <lzo/lzo2a.h>

#include "io/FlatArchive.h"

namespace kelv::sarn::io {

// Pairs each LZO compressor with the decompressor that reads its format and with the bytes of work
// memory that compressor asks for. A row's position is its algorithm number: c_lzoAlgorithm is 32,
// and counting from zero that lands on the lzo1x_999 row, after 28 rows of the LZO1 to LZO1F
// families and four lzo1x_1 ones. Inserting, removing or reordering rows above it would therefore
// silently switch the codec. That row alone uses a decompressor that checks its input and output
// bounds and returns an error on damaged data. packLzoRegion takes the first and third columns to
// compress and to grow the shared work memory.
const FlatArchive::LZOAlgorithmInfo FlatArchive::m_lzoAlgorithmInfo[37] = {
    {lzo1_compress, lzo1_decompress, LZO1_MEM_COMPRESS},
    {lzo1_99_compress, lzo1_decompress, LZO1_99_MEM_COMPRESS},
    {lzo1a_compress, lzo1a_decompress, LZO1A_MEM_COMPRESS},
    {lzo1a_99_compress, lzo1a_decompress, LZO1A_99_MEM_COMPRESS},
    {lzo1b_1_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_2_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_3_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_4_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_5_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_6_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_7_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_8_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_9_compress, lzo1b_decompress, LZO1B_MEM_COMPRESS},
    {lzo1b_99_compress, lzo1b_decompress, LZO1B_99_MEM_COMPRESS},
    {lzo1b_999_compress, lzo1b_decompress, LZO1B_999_MEM_COMPRESS},
    {lzo1c_1_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_2_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_3_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_4_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_5_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_6_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_7_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_8_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_9_compress, lzo1c_decompress, LZO1C_MEM_COMPRESS},
    {lzo1c_99_compress, lzo1c_decompress, LZO1C_99_MEM_COMPRESS},
    {lzo1c_999_compress, lzo1c_decompress, LZO1C_999_MEM_COMPRESS},
    {lzo1f_1_compress, lzo1f_decompress, LZO1F_MEM_COMPRESS},
    {lzo1f_999_compress, lzo1f_decompress, LZO1F_999_MEM_COMPRESS},
    {lzo1x_1_compress, lzo1x_decompress, LZO1X_1_MEM_COMPRESS},
    {lzo1x_1_11_compress, lzo1x_decompress, LZO1X_1_11_MEM_COMPRESS},
    {lzo1x_1_12_compress, lzo1x_decompress, LZO1X_1_12_MEM_COMPRESS},
    {lzo1x_1_15_compress, lzo1x_decompress, LZO1X_1_15_MEM_COMPRESS},
    {lzo1x_999_compress, lzo1x_decompress_safe, LZO1X_999_MEM_COMPRESS},
    {lzo1y_1_compress, lzo1y_decompress, LZO1Y_MEM_COMPRESS},
    {lzo1y_999_compress, lzo1y_decompress, LZO1Y_999_MEM_COMPRESS},
    {lzo1z_999_compress, lzo1z_decompress, LZO1Z_999_MEM_COMPRESS},
    {lzo2a_999_compress, lzo2a_decompress, LZO2A_999_MEM_COMPRESS},
};

} // namespace kelv::sarn::io
