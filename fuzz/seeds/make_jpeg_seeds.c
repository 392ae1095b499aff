/* Writes the small JPEG seeds of the jpeg fuzz target with libjpeg itself,
 * one file per coding feature that the decoder must handle: baseline,
 * progressive, grayscale, Adobe CMYK, restart markers, arithmetic coding,
 * chroma subsampling and optimised Huffman tables. Run by make_seeds.py. */
#include <stdio.h>
#include <stdlib.h>
#include <jpeglib.h>

/* Each row of a fixed table in main describes one small image, and write_seed turns it into one
   file through a full libjpeg compression pass. The pixels come from a formula, not from input, so
   the table row alone decides a seed's content. The first file that fails ends the run. */
struct seed {
    const char* name;
    int width, height, components;
    J_COLOR_SPACE space;
    int progressive, restart, arithmetic, subsample, optimize, quality;
};

static void write_seed(const char* folder, const struct seed* s) {
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr errors;
    char path[512];
    FILE* out;
    /* Holds one row of up to 64 pixels with four components; a wider seed needs a larger buffer. */
    JSAMPLE row[64 * 4];
    int x, c;
    snprintf(path, sizeof path, "%s/%s", folder, s->name);
    out = fopen(path, "wb");
    if (!out) {
        perror(path);
        exit(1);
    }
    /* Set before jpeg_create_compress, which already reports through it; the standard handler
       exits the process on a fatal error, so no call below checks for one. */
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = (JDIMENSION)s->width;
    info.image_height = (JDIMENSION)s->height;
    info.input_components = s->components;
    info.in_color_space = s->space;
    /* Reads in_color_space, and resets quality, sampling and coding choices, so every setting
       below must follow it. */
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, s->quality, TRUE);
    if (s->progressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = s->restart;
    info.arith_code = s->arithmetic ? TRUE : FALSE;
    info.optimize_coding = s->optimize ? TRUE : FALSE;
    /* The defaults for RGB input sample luma 2x2 against chroma; factors of 1 keep chroma at full
       resolution. */
    if (s->components == 3 && !s->subsample) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    /* jpeg_write_scanlines advances next_scanline, which ends the loop. */
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1];
        /* Values wrap at 256: x = 7 in row 0, component 0, gives 259, stored as 3. */
        for (x = 0; x < s->width; ++x)
            for (c = 0; c < s->components; ++c)
                row[x * s->components + c] = (JSAMPLE)((x * 37 + (int)info.next_scanline * 11 + c * 80) & 0xFF);
        rows[0] = row;
        jpeg_write_scanlines(&info, rows, 1);
    }
    /* Writes out the remaining data, so it must precede fclose. */
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(out);
}

int main(int argc, char** argv) {
    static const struct seed seeds[] = {
        {"baseline-rgb.jpg", 8, 8, 3, JCS_RGB, 0, 0, 0, 0, 0, 50},
        {"progressive-rgb.jpg", 16, 16, 3, JCS_RGB, 1, 0, 0, 1, 0, 50},
        {"grayscale.jpg", 8, 8, 1, JCS_GRAYSCALE, 0, 0, 0, 0, 0, 50},
        {"cmyk.jpg", 8, 8, 4, JCS_CMYK, 0, 0, 0, 0, 0, 50},
        {"restart-markers.jpg", 16, 16, 3, JCS_RGB, 0, 1, 0, 1, 0, 50},
        {"arithmetic.jpg", 8, 8, 3, JCS_RGB, 0, 0, 1, 0, 0, 50},
        {"progressive-arithmetic.jpg", 16, 8, 3, JCS_RGB, 1, 0, 1, 1, 0, 50},
        {"subsampled-optimized.jpg", 16, 16, 3, JCS_RGB, 0, 0, 0, 1, 1, 30},
    };
    size_t i;
    if (argc != 2) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (i = 0; i < sizeof seeds / sizeof seeds[0]; ++i)
        write_seed(argv[1], &seeds[i]);
    return 0;
}
