#pragma once
#include <string>
#include <vector>

// The lines in which b differs from a, in unified form ("--- name_a",
// "+++ name_b", then hunks "@@ -l,n +l,n @@" with up to context lines of
// their surroundings); empty when the lines are the same. The common start
// and end are set aside and the rest is matched by its longest common
// subsequence.
std::string UnifiedLineDiff(const std::vector<std::string>& a, const std::vector<std::string>& b,
                            const std::string& name_a, const std::string& name_b,
                            size_t context = 3);

// The lines of a text, without their line ends.
std::vector<std::string> TextLines(const std::string& text);
