// ComposeImportNotes: where and how the chosen destination takes in the import file.
#pragma once

#include <string>

#include "target_blog.h"

std::string ComposeImportNotes(TargetBlog target);
