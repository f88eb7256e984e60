#version 330 core
// A security monitor's view through static: the sprite (texture x tint x vertex colour) with a hashed
// grain that changes every frame, as the noise image effect grains a camera's picture. Drawn over the
// view while its noise effect is on.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Time;
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;

out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  vec2 cell = floor(vUV * _MainTex_TexelSize.zw);
  float n = hash(cell + floor(_Time.y * 60.0));
  fragColor = vec4(clamp(c.rgb + (n - 0.5) * _Intensity, 0.0, 1.0), c.a);
}
