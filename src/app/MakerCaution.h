#pragma once

// Asks the maker caution ("GI_Mess_Maker_Caution"); true when answered OK.
bool AskMakerCaution();
