// The two pages of ハコビンガー＋ by id, for the shells that show them.
#pragma once

#include "go_to_page.h"

const PageTable& PlusPageTableOf(PageId id);
std::unique_ptr<PageForm> MakePlusForm(PageId id, PageView& view);

inline constexpr PageCatalogue kPlusCatalogue{&PlusPageTableOf, &MakePlusForm};
