/*
 * packer: packs PNG frames into one sprite sheet and writes its plist.
 *
 *   packer --png OUT.png --plist OUT.plist --texture NAME [--pot] [--trim]
 *          [--padding N] [--max-size N] NAME=FILE.png ...
 *
 * The plist is an XML property list: a dictionary with "texture" (NAME, the
 * sheet's file name as the game loads it) and "frames" (frame name ->
 * x, y, w, h: the frame's rectangle in the sheet, origin top-left;
 * rotated: always false; sourceW, sourceH: the untrimmed size; offsetX,
 * offsetY: the trimmed rectangle's centre minus the untrimmed centre, in
 * pixels, y up).
 *
 * Depends on stb_rect_pack, stb_image and stb_image_write (libstb-dev).
 * Output is a pure function of the arguments and the input pixels: no
 * timestamps, frames listed in the order given. Exit status 0 on success,
 * 1 with one message on stderr otherwise (the generator gives temporary
 * output names and keeps nothing from a failed run).
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

typedef struct {
    const char *name;
    const char *path;
    unsigned char *pixels; /* RGBA, srcW x srcH */
    int srcW, srcH;
    int trimX, trimY, trimW, trimH; /* the kept rectangle inside the source */
    int x, y;                       /* where it lands in the sheet */
} Frame;

static void die(const char *msg, const char *detail) {
    fprintf(stderr, "packer: %s%s%s\n", msg, detail ? ": " : "", detail ? detail : "");
    exit(1);
}

static int next_pow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

/* The smallest rectangle holding every pixel with non-zero alpha; a frame
 * with none keeps one transparent pixel so it still has a place. */
static void trim_frame(Frame *f) {
    int minX = f->srcW, minY = f->srcH, maxX = -1, maxY = -1;
    for (int y = 0; y < f->srcH; ++y) {
        const unsigned char *row = f->pixels + (size_t)y * f->srcW * 4;
        for (int x = 0; x < f->srcW; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) {
        f->trimX = f->trimY = 0;
        f->trimW = f->trimH = 1;
        return;
    }
    f->trimX = minX;
    f->trimY = minY;
    f->trimW = maxX - minX + 1;
    f->trimH = maxY - minY + 1;
}

/* Tries to place every frame in a W x H sheet. */
static int try_pack(Frame *frames, int n, int padding, int w, int h) {
    stbrp_context ctx;
    stbrp_node *nodes = malloc(sizeof(stbrp_node) * (size_t)(w + padding));
    stbrp_rect *rects = malloc(sizeof(stbrp_rect) * (size_t)n);
    if (!nodes || !rects) die("out of memory", NULL);
    /* Each rectangle carries the padding on its right and bottom edge; the
     * sheet gets the same extra room so the last column and row fit. */
    stbrp_init_target(&ctx, w + padding, h + padding, nodes, w + padding);
    for (int i = 0; i < n; ++i) {
        rects[i].id = i;
        rects[i].w = frames[i].trimW + padding;
        rects[i].h = frames[i].trimH + padding;
    }
    int ok = stbrp_pack_rects(&ctx, rects, n);
    if (ok) {
        for (int i = 0; i < n; ++i) {
            frames[rects[i].id].x = rects[i].x;
            frames[rects[i].id].y = rects[i].y;
        }
    }
    free(nodes);
    free(rects);
    return ok;
}

static void xml_escaped(FILE *out, const char *s) {
    for (; *s; ++s) {
        switch (*s) {
        case '&': fputs("&amp;", out); break;
        case '<': fputs("&lt;", out); break;
        case '>': fputs("&gt;", out); break;
        case '"': fputs("&quot;", out); break;
        default: fputc(*s, out);
        }
    }
}

static void write_plist(const char *path, const char *texture, const Frame *frames, int n) {
    FILE *out = fopen(path, "wb");
    if (!out) die("cannot write", path);
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n", out);
    for (int i = 0; i < n; ++i) {
        const Frame *f = &frames[i];
        /* offset: trimmed centre minus source centre, y pointing up */
        double offX = (f->trimX + f->trimW / 2.0) - f->srcW / 2.0;
        double offY = f->srcH / 2.0 - (f->trimY + f->trimH / 2.0);
        fputs("\t\t<key>", out);
        xml_escaped(out, f->name);
        fputs("</key>\n\t\t<dict>\n", out);
        fprintf(out,
                "\t\t\t<key>x</key><integer>%d</integer>\n"
                "\t\t\t<key>y</key><integer>%d</integer>\n"
                "\t\t\t<key>w</key><integer>%d</integer>\n"
                "\t\t\t<key>h</key><integer>%d</integer>\n"
                "\t\t\t<key>rotated</key><false/>\n"
                "\t\t\t<key>sourceW</key><integer>%d</integer>\n"
                "\t\t\t<key>sourceH</key><integer>%d</integer>\n"
                "\t\t\t<key>offsetX</key><real>%.1f</real>\n"
                "\t\t\t<key>offsetY</key><real>%.1f</real>\n"
                "\t\t</dict>\n",
                f->x, f->y, f->trimW, f->trimH, f->srcW, f->srcH, offX, offY);
    }
    fputs("\t</dict>\n\t<key>texture</key>\n\t<string>", out);
    xml_escaped(out, texture);
    fputs("</string>\n</dict>\n</plist>\n", out);
    if (fclose(out) != 0) die("cannot write", path);
}

int main(int argc, char **argv) {
    const char *pngPath = NULL, *plistPath = NULL, *texture = NULL;
    int pot = 0, trim = 0, padding = 2, maxSize = 4096;
    Frame *frames = calloc((size_t)argc, sizeof(Frame));
    int n = 0;
    if (!frames) die("out of memory", NULL);

    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        int hasValue = i + 1 < argc;
        if (!strcmp(a, "--png") && hasValue) pngPath = argv[++i];
        else if (!strcmp(a, "--plist") && hasValue) plistPath = argv[++i];
        else if (!strcmp(a, "--texture") && hasValue) texture = argv[++i];
        else if (!strcmp(a, "--padding") && hasValue) padding = atoi(argv[++i]);
        else if (!strcmp(a, "--max-size") && hasValue) maxSize = atoi(argv[++i]);
        else if (!strcmp(a, "--pot")) pot = 1;
        else if (!strcmp(a, "--trim")) trim = 1;
        else if (a[0] == '-') die("unknown option or missing value", a);
        else {
            char *eq = strchr(argv[i], '=');
            if (!eq || eq == a || !eq[1]) die("a frame is NAME=FILE.png, got", a);
            *eq = '\0';
            for (int k = 0; k < n; ++k)
                if (!strcmp(frames[k].name, a)) die("duplicate frame name", a);
            frames[n].name = a;
            frames[n].path = eq + 1;
            ++n;
        }
    }
    if (!pngPath || !plistPath || !texture)
        die("usage: packer --png OUT.png --plist OUT.plist --texture NAME [--pot] [--trim] "
            "[--padding N] [--max-size N] NAME=FILE.png ...", NULL);
    if (n == 0) die("no frames given", NULL);
    if (padding < 0 || padding > 64) die("padding must be 0..64", NULL);

    long long area = 0;
    int widest = 1, tallest = 1;
    for (int i = 0; i < n; ++i) {
        Frame *f = &frames[i];
        int comp;
        f->pixels = stbi_load(f->path, &f->srcW, &f->srcH, &comp, 4);
        if (!f->pixels) die("cannot read PNG", f->path);
        if (trim) trim_frame(f);
        else {
            f->trimX = f->trimY = 0;
            f->trimW = f->srcW;
            f->trimH = f->srcH;
        }
        area += (long long)(f->trimW + padding) * (f->trimH + padding);
        if (f->trimW > widest) widest = f->trimW;
        if (f->trimH > tallest) tallest = f->trimH;
    }

    /* Start from a square of the frames' total area and grow the shorter
     * side until everything fits: power-of-two steps for --pot, else 1/8. */
    int side = 1;
    while ((long long)side * side < area) ++side;
    int w = side > widest ? side : widest;
    int h = side > tallest ? side : tallest;
    if (pot) {
        w = next_pow2(w);
        h = next_pow2(h);
    }
    if (w > maxSize || h > maxSize) die("frames do not fit in the largest sheet", NULL);
    while (!try_pack(frames, n, padding, w, h)) {
        /* The last step is cut to the largest sheet, which is tried too. */
        if (w >= maxSize && h >= maxSize) die("frames do not fit in the largest sheet", NULL);
        if ((w <= h && w < maxSize) || h >= maxSize) w = pot ? w * 2 : w + (w + 7) / 8;
        else h = pot ? h * 2 : h + (h + 7) / 8;
        if (w > maxSize) w = maxSize;
        if (h > maxSize) h = maxSize;
    }

    /* A free-size sheet is cut down to what the frames use. */
    if (!pot) {
        int usedW = 1, usedH = 1;
        for (int i = 0; i < n; ++i) {
            int r = frames[i].x + frames[i].trimW, b = frames[i].y + frames[i].trimH;
            if (r > usedW) usedW = r;
            if (b > usedH) usedH = b;
        }
        w = usedW;
        h = usedH;
    }

    unsigned char *sheet = calloc((size_t)w * h, 4);
    if (!sheet) die("out of memory", NULL);
    for (int i = 0; i < n; ++i) {
        const Frame *f = &frames[i];
        for (int y = 0; y < f->trimH; ++y)
            memcpy(sheet + ((size_t)(f->y + y) * w + f->x) * 4,
                   f->pixels + ((size_t)(f->trimY + y) * f->srcW + f->trimX) * 4,
                   (size_t)f->trimW * 4);
    }
    if (!stbi_write_png(pngPath, w, h, 4, sheet, w * 4)) die("cannot write", pngPath);
    write_plist(plistPath, texture, frames, n);

    for (int i = 0; i < n; ++i) stbi_image_free(frames[i].pixels);
    free(sheet);
    free(frames);
    return 0;
}
