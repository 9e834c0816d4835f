#pragma once

class indEditedRadio;

// Brings the radio's CurrentImage into line with its ReferenceImage: takes the
// fields the user must not change from the reference, recomputes the derived
// fields, clears list entries beyond their counts and upgrades images of an
// older data revision. Nothing happens unless both images are whole.
void NormalizeImage(indEditedRadio& radio);
