// SPDX-License-Identifier: GPL-3.0-or-later
// Not a layer.
#pragma once
