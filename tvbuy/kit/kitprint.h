// Printing a paged window's body: its lines a page at a time, each page
// headed "Page %3d\n", the page mark called for each page.
#pragma once
#include "tvbuy/kit/kitfile.h"
#include "tvbuy/kit/kitwin.h"

using KitPageMark = void (*)(int page, int pages, void* context);

// Pages printed (1 for an empty body), or -1 after a short write.
int wk_print_body(const KitWindow& w, KitFile* out, int lines_per_page, KitPageMark mark, void* context);

// Shows the body on the screen a page at a time inside the window's border
// (height - 2 lines a page), the mark called after each page is drawn:
// PgDn and PgUp turn the pages, Home and End go to the first and the last;
// any other key ends and is returned.
int wk_show_pages(KitWindow* w, KitPageMark mark, void* context);
